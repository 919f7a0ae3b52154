// The programs started with their data folder missing: they say which folder
// they looked for and show what they show with it, named colours from the
// built-in table and text in the stock fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/Picture.h"

namespace {

// The pixels of a screenshot with the colour red, green, blue.
int PixelsOf(const std::string& path, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const testsupport::Picture picture = testsupport::ReadPicture(path);
    if (picture.width == 0) {
        return -1;
    }
    const std::uint32_t colour = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), colour));
}

TEST(MissingData, TheProgramsNameTheFolderAndKeepTheirColoursAndFonts) {
    const std::string folder = testsupport::FreshDirectory();
    const std::string text = folder + "/notes.txt";
    std::ofstream(text) << "Some words to draw\nin yellow on navy.\n";
    // fpick lists a folder of its own, which the screenshots do not change.
    const std::string listed = folder + "/listed";
    std::filesystem::create_directories(listed + "/inner");
    std::ofstream(listed + "/readme.txt") << "";
    const std::string missing = folder + "/no-such-folder";
    const struct {
        const char* program;
        std::vector<std::string> arguments;
    } cases[] = {
        {EDLITE_PROGRAM, {"-bg", "navy", "-fg", "yellow", text}},
        {FPICK_PROGRAM, {"-bg", "navy", "-fg", "yellow", listed}},
    };
    int run = 0;
    for (const auto& c : cases) {
        std::string pictures[2];
        std::string errors[2];
        for (int without = 0; without < 2; ++without) {
            testsupport::HeadlessOptions options;
            options.arguments = c.arguments;
            pictures[without] = folder + "/" + std::to_string(run++) + ".png";
            options.environment.emplace_back("CORVEX_SCREENSHOT", pictures[without]);
            if (without != 0) {
                options.environment.emplace_back("CORVEX_DATA", missing);
            }
            const testsupport::HeadlessRun result = testsupport::RunHeadless(c.program, options);
            ASSERT_EQ(result.exitCode, 0) << c.program << ": " << result.err;
            errors[without] = result.err;
        }
        EXPECT_EQ(errors[0].find("data folder"), std::string::npos) << c.program << errors[0];
        EXPECT_NE(
            errors[1].find("corvex: the data folder " + missing + " (CORVEX_DATA) is missing"),
            std::string::npos)
            << c.program << ": " << errors[1];
        EXPECT_GT(PixelsOf(pictures[1], 0, 0, 128), 0) << c.program << ": no navy";
        EXPECT_GT(PixelsOf(pictures[1], 255, 255, 0), 0) << c.program << ": no yellow";
        EXPECT_TRUE(testsupport::ReadHostFile(pictures[0]) ==
                    testsupport::ReadHostFile(pictures[1]))
            << c.program << ": the screens differ without the data folder";
    }
}

}  // namespace
