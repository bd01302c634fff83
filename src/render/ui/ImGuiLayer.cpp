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
    ImGui_ImplOpenGL3_Init(nullptr);  // the backend picks GLSL 3.30 core or ES 3.00 for the platform
    // Made now, so that the backend's first frame does not make a second font texture.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // The frames are drawn by our own renderer, which takes long lists in parts.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    renderer.emplace();
}

ImGuiLayer::~ImGuiLayer() {
    renderer.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiLayer::BuildFonts(float fontScale) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const bool haveFile = std::filesystem::exists(HOLE_UI_FONT);
    for (std::size_t i = 0; i < fontCount; ++i) {
        ImFontConfig config;
        config.SizePixels = std::clamp(std::round(fontReferencePixels[i] * fontScale), 10.f, 256.f);
        config.OversampleH = 2;
        config.OversampleV = 2;
        fonts[i] = haveFile ? io.Fonts->AddFontFromFileTTF(HOLE_UI_FONT, config.SizePixels, &config) : nullptr;
        if (!fonts[i]) fonts[i] = io.Fonts->AddFontDefault(&config);
    }
    io.FontDefault = fonts[1];
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    builtScale = fontScale;
}

void ImGuiLayer::BeginFrame(glm::vec2 size, glm::ivec2 framebufferSize, float dt, float uiScale) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(std::max(size.x, 1.f), std::max(size.y, 1.f));
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(framebufferSize.x) / io.DisplaySize.x,
                                        static_cast<float>(framebufferSize.y) / io.DisplaySize.y);
    // The glyphs are rasterised in framebuffer pixels, so that a sharp screen gets sharp text.
    // A window shrunk to nothing still gets fonts of some size.
    pixelRatio = std::max(io.DisplayFramebufferScale.x, smallestScale);
    const float fontScale = std::max(uiScale * pixelRatio, smallestScale);
    if (builtScale <= 0.f || std::abs(fontScale - builtScale) > rebuildChange * builtScale) BuildFonts(fontScale);
    io.DeltaTime = std::max(dt, 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    renderer->Draw(*ImGui::GetDrawData());
}

ImDrawList& ImGuiLayer::Background() const { return *ImGui::GetBackgroundDrawList(); }

ImDrawList& ImGuiLayer::Foreground() const { return *ImGui::GetForegroundDrawList(); }

ImFont* ImGuiLayer::FontFor(float pixels) const {
    for (ImFont* font : fonts)
        if (font->FontSize >= pixels * pixelRatio * 0.8f) return font;
    return fonts.back();
}

}  // namespace render
