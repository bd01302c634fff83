/*
 * Runs the game's executable in a virtual X display, has it write a PNG at a chosen second and
 * checks the colours of a few regions of that picture. Shoot builds the shell command, waits for
 * the game to exit and loads the PNG into a Picture, whose Mean and At give the tests colours on a
 * 0 to 255 scale. Where a region depends on the user interface, LayoutOf works out its rectangle
 * from the same JSON assets the game ships with, so the tests hold no button coordinates. Colour
 * limits are loose, since they judge a rendered image and not exact pixels.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/ui/RectLayout.h"
#include "render/ui/ScreenLayout.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using test_support::XvfbServer;

constexpr int width = 1280;
constexpr int height = 720;

// Pixels are three bytes each, row after row from the top. After a failed load rgb is empty, so
// callers check the size before they read pixels.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<unsigned char> rgb;

    static Picture Load(const std::string& path) {
        Picture picture;
        int channels = 0;
        // The last argument makes stb_image convert to three channels whatever the file holds,
        // which is what lets the index arithmetic below step by 3. The file's own channel count
        // lands in channels and is not needed.
        unsigned char* data = stbi_load(path.c_str(), &picture.w, &picture.h, &channels, 3);
        if (!data) return picture;
        // The cast widens the product before it is multiplied out. The bytes are copied so that
        // the buffer from stb_image can be freed at once.
        picture.rgb.assign(data, data + static_cast<std::size_t>(picture.w) * picture.h * 3);
        stbi_image_free(data);
        return picture;
    }
    // Does no bounds check: x must lie in [0, w) and y in [0, h). With w = 1280, the pixel (2, 1)
    // starts at byte (1280 + 2) * 3 = 3846.
    glm::vec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    /// Mean colour of the pixels in [x0, x1) × [y0, y1).
    glm::vec3 Mean(int x0, int y0, int x1, int y1) const {
        // The rectangle must hold at least one pixel; an empty one would divide zero by zero and
        // give NaN.
        glm::vec3 sum(0.f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += At(x, y);
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    }
    /// Standard deviation of the brightness over the whole picture.
    float BrightnessSpread() const {
        // Uses the mean of the squares minus the square of the mean, which needs one pass. For two
        // pixels of brightness 0 and 100 that is 5000 - 2500 = 2500, so the spread is 50.
        double sum = 0, squares = 0;
        const int n = w * h;
        for (int i = 0; i < n; ++i) {
            const double v = (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3.0;
            sum += v;
            squares += v * v;
        }
        const double mean = sum / n;
        // Rounding can make the variance of a uniform picture slightly negative; the clamp keeps
        // the square root from returning NaN.
        return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
    }
};

/// The rectangle in the window of the object named `name` in the scene file, through the UiRects of its parents.
std::optional<engine::ScreenRect> LayoutOf(const nlohmann::json& objects, const std::string& name, const render::ScreenLayout& layout,
                                           const std::optional<engine::ScreenRect>& parent) {
    // Searches depth first. An object without a UiRect passes its parent's rectangle on to its
    // children unchanged.
    for (const auto& object : objects) {
        std::optional<engine::ScreenRect> rect = parent;
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "UiRect") {
                // Keys missing from the component fall back to a 100 by 100 rectangle with its
                // anchors and pivot in the middle.
                engine::RectLayout l;
                l.anchorMin = {component.value("anchorMinX", 0.5f), component.value("anchorMinY", 0.5f)};
                l.anchorMax = {component.value("anchorMaxX", 0.5f), component.value("anchorMaxY", 0.5f)};
                l.pivot = {component.value("pivotX", 0.5f), component.value("pivotY", 0.5f)};
                l.offset = {component.value("offsetX", 0.f), component.value("offsetY", 0.f)};
                l.size = {component.value("width", 100.f), component.value("height", 100.f)};
                rect = parent ? layout.Place(l, *parent) : layout.Place(l);
            }
        // Tested before the children, so an object wins over a descendant of the same name. A
        // match with no UiRect on itself or above it returns nullopt, which the caller cannot tell
        // from no match.
        if (object.value("name", "") == name) return rect;
        if (auto found = LayoutOf(object.value("children", nlohmann::json::array()), name, layout, rect)) return found;
    }
    return std::nullopt;
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto binary = XvfbServer::Binary();
        // The skip returns from SetUp with server and folder still empty; TearDown runs even so
        // and has to cope with that.
        if (!binary) GTEST_SKIP() << "Xvfb is not installed: the window's screenshots are not tested";
        server.emplace(*binary, width, height);
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::path(testing::TempDir()) / ("hole-window-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        // The path is empty when SetUp left early, and then there is nothing to remove.
        if (!folder.empty()) fs::remove_all(folder);
    }

    /// Runs `hole` in the window and returns its screenshot at `at` seconds.
    Picture Shoot(const std::string& name, double at, const std::string& script = "", const std::string& options = "") {
        // The DISPLAY prefix applies to this one command. The window size is spelled out here and
        // must stay equal to width and height, which the checks below compare against.
        std::string command = "DISPLAY=" + server->Display() + " '" HOLE_EXE "' --window 1280x720 " + options;
        if (!script.empty()) {
            // The temporary stream is closed at the end of the statement, so the script is
            // complete on disk before the game starts.
            std::ofstream(folder / (name + ".txt")) << script;
            command += " --script '" + (folder / (name + ".txt")).string() + "'";
        }
        const fs::path png = folder / (name + ".png");
        const fs::path log = folder / (name + ".log");
        command += " --screenshot '" + png.string() + "' --at " + std::to_string(at) + " >'" + log.string() + "' 2>&1";
        // Blocks until the game has exited, so the PNG and the log are final when they are read.
        const int status = std::system(command.c_str());
        std::ifstream logFile(log);
        const std::string output((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        // Fatal assertions need a function returning void, so a failure here does not stop the
        // test. That is why the tests assert the width again before they touch pixels.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << output;
        Picture picture = Picture::Load(png.string());
        EXPECT_EQ(picture.w, width) << output;
        EXPECT_EQ(picture.h, height);
        return picture;
    }

    std::optional<XvfbServer> server;
    fs::path folder;
};

float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

TEST_F(WindowScreenshotTest, MainMenuShowsThePlayButtonOverTheLevel) {
    const Picture picture = Shoot("menu", 1.0);
    ASSERT_EQ(picture.w, width);
    // A window filled with one flat colour would have a spread of 0.
    EXPECT_GT(picture.BrightnessSpread(), 12.f) << "the picture is nearly uniform";

    std::ifstream sceneFile(HOLE_ASSETS_DIR "/scenes/Level1.json");
    const auto scene = nlohmann::json::parse(sceneFile);
    const auto button = LayoutOf(scene.at("objects"), "PlayButton", render::ScreenLayout(width, height), std::nullopt);
    ASSERT_TRUE(button) << "Level1 has no PlayButton with a UiRect";
    // These minimum sizes keep the sampled areas below from shrinking to nothing: 0.14 of 20
    // pixels still leaves two columns.
    ASSERT_GT(button->width, 20.f);
    ASSERT_GT(button->height, 10.f);
    // The button's face (its left and right quarters, clear of the label) against the scene
    // just above it.
    const int x0 = static_cast<int>(button->x + button->width * 0.08f), x1 = static_cast<int>(button->x + button->width * 0.22f);
    // A button at (540, 400) of 200 by 100 is sampled over x 556 to 584 and y 425 to 460.
    const int y0 = static_cast<int>(button->y + button->height * 0.25f), y1 = static_cast<int>(button->y + button->height * 0.6f);
    const glm::vec3 face = picture.Mean(x0, y0, x1, y1);
    // The second band is as tall as the first and ends a quarter of the button's height above its
    // top edge: for the button at y = 400 with height 100 it covers y 340 to 375.
    const int above = static_cast<int>(button->y - button->height * 0.6f);
    const glm::vec3 around = picture.Mean(x0, above, x1, above + (y1 - y0));
    EXPECT_GT(Distance(face, around), 30.f) << "button face " << face.x << "," << face.y << "," << face.z << " vs above it " << around.x
                                            << "," << around.y << "," << around.z;
}

TEST_F(WindowScreenshotTest, CollectPhaseShowsTheDarkHoleOnTheGroundAtTheCentre) {
    const Picture picture = Shoot("collect", 3.0, "at 0.5 click PlayButton\nat 1.0 joystick 0 0\n");
    ASSERT_EQ(picture.w, width);
    const int cx = width / 2, cy = height / 2;
    const glm::vec3 hole = picture.Mean(cx - 15, cy - 15, cx + 15, cy + 15);
    EXPECT_LT((hole.x + hole.y + hole.z) / 3, 50.f) << "no dark opening at the centre: " << hole.x << "," << hole.y << "," << hole.z;
    // Around the hole, most of the picture is the ground: green.
    int green = 0, samples = 0;
    // Takes 24 points on an ellipse around the centre, from x 420 to 860 and y 200 to 520, well
    // inside the picture.
    for (int angle = 0; angle < 360; angle += 15) {
        const float a = glm::radians(static_cast<float>(angle));
        const glm::vec3 c = picture.At(cx + static_cast<int>(220 * std::cos(a)), cy + static_cast<int>(160 * std::sin(a)));
        ++samples;
        if (c.y > c.x + 15 && c.y > c.z + 15) ++green;
    }
    // Two thirds in whole numbers: 16 of the 24 points are enough, so objects standing on the
    // ground may cover some.
    EXPECT_GE(green * 3, samples * 2) << green << " of " << samples << " samples around the hole are ground-green";
}

TEST_F(WindowScreenshotTest, ToolkitDemoListsTheTreasureInRowsWithTheirIcons) {
    const Picture picture = Shoot("toolkit", 7.0, "", "--scene ToolkitDemo");
    ASSERT_EQ(picture.w, width);
    std::ifstream sceneFile(HOLE_ASSETS_DIR "/scenes/ToolkitDemo.json");
    const auto scene = nlohmann::json::parse(sceneFile);
    const render::ScreenLayout layout(width, height);
    const auto storage = LayoutOf(scene.at("objects"), "Storage", layout, std::nullopt);
    ASSERT_TRUE(storage) << "the demo has no Storage list";
    std::ifstream rowFile(HOLE_ASSETS_DIR "/templates/StorageRow.json");
    const auto row = nlohmann::json::parse(rowFile).at("object");
    // The row is a template outside the scene, so it is laid out with the list's rectangle as its
    // parent. This does not apply the list's stacking, hence the tests below take heights and x
    // positions from it but compute y from the top of the list.
    const auto firstRow = LayoutOf(nlohmann::json::array({row}), "StorageRow", layout, *storage);
    const auto icon = LayoutOf(nlohmann::json::array({row}), "Icon", layout, *storage);
    ASSERT_TRUE(firstRow && icon);
    // The stack puts the first row at the top of the list.
    const float top = storage->y, rowHeight = firstRow->height;
    const glm::vec3 face = picture.Mean(static_cast<int>(storage->x + storage->width * 0.5f), static_cast<int>(top + rowHeight * 0.3f),
                                        static_cast<int>(storage->x + storage->width * 0.6f), static_cast<int>(top + rowHeight * 0.7f));
    EXPECT_LT(face.x + face.y + face.z, 3 * 80.f) << "no dark row: " << face.x << "," << face.y << "," << face.z;
    // The first resource paid is gold: its coin is drawn at the row's left.
    const float iconX = icon->x + icon->width * 0.5f, iconY = top + rowHeight * 0.5f;
    const glm::vec3 coin = picture.Mean(static_cast<int>(iconX - 4), static_cast<int>(iconY - 4), static_cast<int>(iconX + 4),
                                        static_cast<int>(iconY + 4));
    EXPECT_GT(coin.x, 150.f) << "no gold coin: " << coin.x << "," << coin.y << "," << coin.z;
    // A white or grey patch would pass the check on red alone; gold must also have clearly more
    // red than blue.
    EXPECT_GT(coin.x, coin.z + 60.f);
}

}  // namespace
