// Recording changes into steps, merging runs of typing and deleting, and
// stepping back and forth.
#include "UndoLog.h"

#include <limits>
#include <utility>

namespace {

constexpr std::size_t unreachable = std::numeric_limits<std::size_t>::max();

// Whether next continues the run that last belongs to: typing on at the end
// of what was typed (a newline ends the run), or deleting on from where the
// last deletion was, backwards (ends at its start) or forwards (at it).
bool Continues(const TextChange& last, const TextChange& next) {
    if (last.inserted != next.inserted) {
        return false;
    }
    if (last.inserted) {
        return !last.text.empty() && last.text.back() != '\n' &&
               next.position == last.position + last.text.size();
    }
    return next.position + next.text.size() == last.position || next.position == last.position;
}

}  // namespace

void UndoLog::Clear() {
    steps.clear();
    applied = 0;
    savedAt = 0;
    sealed = true;
    firstOfCommand = true;
}

void UndoLog::Inserted(std::size_t position, std::string text, std::vector<bool> ends) {
    if (!replaying && !text.empty()) {
        Record(TextChange{true, position, std::move(text), std::move(ends)});
    }
}

void UndoLog::Deleted(std::size_t position, std::string text, std::vector<bool> ends) {
    if (!replaying && !text.empty()) {
        Record(TextChange{false, position, std::move(text), std::move(ends)});
    }
}

void UndoLog::Record(TextChange change) {
    const bool first = firstOfCommand;
    firstOfCommand = false;
    if (applied < steps.size()) {
        // A new edit after undoing: what redo would give is gone.
        steps.resize(applied);
        if (savedAt > applied) {
            savedAt = unreachable;
        }
        sealed = true;
    }
    const bool joins =
        !sealed && !steps.empty() && (!first || Continues(steps.back().back(), change));
    if (!joins) {
        steps.emplace_back();
        ++applied;
        sealed = false;
        steps.back().push_back(std::move(change));
        return;
    }
    std::vector<TextChange>& step = steps.back();
    TextChange& last = step.back();
    if (!first) {
        step.push_back(std::move(change));  // another change of the same command
    } else if (change.inserted || change.position == last.position) {
        // Typing on, or deleting forwards: the new text follows the old.
        last.text += change.text;
        last.ends.insert(last.ends.end(), change.ends.begin(), change.ends.end());
    } else {
        // Deleting backwards: the new text comes before the old.
        last.text.insert(0, change.text);
        last.ends.insert(last.ends.begin(), change.ends.begin(), change.ends.end());
        last.position = change.position;
    }
}

const std::vector<TextChange>* UndoLog::Undo() {
    sealed = true;
    if (applied == 0) {
        return nullptr;
    }
    --applied;
    return &steps[applied];
}

const std::vector<TextChange>* UndoLog::Redo() {
    sealed = true;
    if (applied == steps.size()) {
        return nullptr;
    }
    return &steps[applied++];
}

void UndoLog::MarkSaved() {
    sealed = true;
    savedAt = applied;
}
