// Entry point AddOtherCases: the sets of characters a search without regard to case widens by
// the case pairs of the letters beyond ASCII (text/CaseFold.h).
#include <algorithm>

#include "text/CaseFold.h"
#include "text/regexprUtf8.h"

namespace {

// Where the letters that fold lie (the blocks FoldCase knows): each character of these is looked at
// when a set is widened.
const std::pair<char32_t, char32_t> foldingBlocks[] = {
    {0x00B5, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x0586}, {0x1E00, 0x1EFF}};

bool Contains(const CharacterRanges& ranges, char32_t c) {
    auto it = std::upper_bound(
        ranges.begin(), ranges.end(), c,
        [](char32_t value, const std::pair<char32_t, char32_t>& r) { return value < r.first; });
    return it != ranges.begin() && c <= (it - 1)->second;
}

}  // namespace

void JoinRanges(CharacterRanges& ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::size_t out = 0;
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        if (out > 0 && ranges[k].first <= ranges[out - 1].second + 1) {
            ranges[out - 1].second = std::max(ranges[out - 1].second, ranges[k].second);
        } else {
            ranges[out++] = ranges[k];
        }
    }
    ranges.resize(out);
}

void AddOtherCases(CharacterRanges& ranges) {
    // The small letters of the members, then every letter that folds to one of them.
    CharacterRanges smalls;
    for (const auto& block : foldingBlocks) {
        for (char32_t c = block.first; c <= block.second; ++c) {
            if (Contains(ranges, c)) {
                smalls.emplace_back(FoldCase(c), FoldCase(c));
            }
        }
    }
    if (smalls.empty()) {
        return;
    }
    JoinRanges(smalls);
    CharacterRanges added;
    for (const auto& block : foldingBlocks) {
        for (char32_t c = block.first; c <= block.second; ++c) {
            if (Contains(smalls, FoldCase(c))) {
                added.emplace_back(c, c);
            }
        }
    }
    ranges.insert(ranges.end(), added.begin(), added.end());
    JoinRanges(ranges);
}
