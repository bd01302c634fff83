#include "render/ui/ImGuiLayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

namespace render {

namespace {
// Font heights in reference pixels: half, once and twice a mid-sized label, so that any
// label is drawn from a font no more than about twice its size.
constexpr std::array<float, 3> fontReferencePixels{32.f, 64.f, 128.f};
// The fonts are made again when the UI scale moved by more than this fraction.
constexpr float rebuildChange = 0.12f;
constexpr float smallestScale = 0.1f;
}  // namespace

ImGuiLayer::ImGuiLayer() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Made now, so that the backend's first frame does not make a second font texture.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
}

ImGuiLayer::~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::BuildFonts(float uiScale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const bool haveFile = std::filesystem::exists(HOLE_UI_FONT);
    for (std::size_t i = 0; i < fontCount; ++i) {
        ImFontConfig config;
        config.SizePixels = std::clamp(std::round(fontReferencePixels[i] * uiScale), 10.f, 128.f);
        config.OversampleH = 2;
        config.OversampleV = 2;
        fonts[i] = haveFile ? io.Fonts->AddFontFromFileTTF(HOLE_UI_FONT, config.SizePixels, &config) : nullptr;
        if (!fonts[i]) fonts[i] = io.Fonts->AddFontDefault(&config);
    }
    io.FontDefault = fonts[1];
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    builtScale = uiScale;
}

void ImGuiLayer::BeginFrame(glm::vec2 size, glm::ivec2 framebufferSize, float dt, float uiScale) {
    // A window shrunk to nothing still gets fonts of some size.
    uiScale = std::max(uiScale, smallestScale);
    if (builtScale <= 0.f || std::abs(uiScale - builtScale) > rebuildChange * builtScale) BuildFonts(uiScale);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(size.x, 1.f), std::max(size.y, 1.f));
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(framebufferSize.x) / io.DisplaySize.x,
                                        static_cast<float>(framebufferSize.y) / io.DisplaySize.y);
    io.DeltaTime = std::max(dt, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImDrawList& ImGuiLayer::Background() const { return *ImGui::GetBackgroundDrawList(); }

ImDrawList& ImGuiLayer::Foreground() const { return *ImGui::GetForegroundDrawList(); }

ImFont* ImGuiLayer::FontFor(float pixels) const {
    for (ImFont* font : fonts)
        if (font->FontSize >= pixels * 0.8f) return font;
    return fonts.back();
}

}  // namespace render
