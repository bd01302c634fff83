/*
 * Translates SDL events into ImGui's input state and tells the caller whether ImGui claims each
 * one. Feed runs for each event and writes to ImGuiIO at once, except for a release that follows
 * its press too closely, which it marks in the button's state. BeginFrame then settles those
 * marks, so it must run once before each ImGui frame, after that frame's events.
 */
#include "render/tuning/ImGuiInput.h"

#include <SDL.h>
#include <imgui.h>

namespace render {

namespace {

// ImGui 1.86 reads its editing keys through a table of the platform's key codes.
void MapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey_, SDL_Scancode> keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},         {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT}, {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},         {ImGuiKey_Delete, SDL_SCANCODE_DELETE},  {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Enter, SDL_SCANCODE_RETURN},    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},  {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},             {ImGuiKey_C, SDL_SCANCODE_C},            {ImGuiKey_V, SDL_SCANCODE_V},
        {ImGuiKey_X, SDL_SCANCODE_X},             {ImGuiKey_Z, SDL_SCANCODE_Z}};
    // The scancode is the index into KeysDown, the same one Feed uses when it records a key.
    for (const auto& [key, scancode] : keys) io.KeyMap[key] = scancode;
}

}  // namespace

void ImGuiInput::BeginFrame() {
    ImGuiIO& io = ImGui::GetIO();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A quick tap takes two calls: the first finds the press still new and only clears that
        // mark, so ImGui gets a frame with the button down; the second lets it go.
        if (buttons[i].releaseHeld && !buttons[i].pressedSinceFrame) {
            io.MouseDown[i] = false;
            buttons[i].releaseHeld = false;
        }
        buttons[i].pressedSinceFrame = false;
    }
}

bool ImGuiInput::Feed(const SDL_Event& event, const std::function<bool(glm::vec2)>& overPanel) {
    ImGuiIO& io = ImGui::GetIO();
    // The table is written as a whole, so one entry tells whether the current ImGui context has it
    // yet.
    if (io.KeyMap[ImGuiKey_Backspace] != SDL_SCANCODE_BACKSPACE) MapKeys(io);
    switch (event.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return io.WantCaptureMouse || overPanel({io.MousePos.x, io.MousePos.y});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // ImGui counts left 0, right 1, middle 2; any further button shares 2, which keeps the
            // index inside the three states.
            const int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // A release always reaches ImGui; a press only when it lands on a panel.
            Button& state = buttons[static_cast<std::size_t>(button)];
            // Asked after the position is updated, since a press may come without a motion event
            // before it.
            const bool wanted = io.WantCaptureMouse || overPanel({io.MousePos.x, io.MousePos.y});
            if (event.type == SDL_MOUSEBUTTONUP) {
                // Clearing MouseDown here would hide the press from ImGui, which has had no frame
                // since it.
                if (state.pressedSinceFrame) state.releaseHeld = true;
                else io.MouseDown[button] = false;
            } else if (wanted) {
                io.MouseDown[button] = true;
                state.pressedSinceFrame = true;
            }
            return wanted;
        }
        case SDL_MOUSEWHEEL:
            // Added up, because several wheel events can arrive before ImGui uses the sum in its
            // next frame.
            io.MouseWheel += static_cast<float>(event.wheel.y);
            return io.WantCaptureMouse || overPanel({io.MousePos.x, io.MousePos.y});
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(event.text.text);
            return io.WantTextInput;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int scancode = event.key.keysym.scancode;
            // Releases are recorded whether or not ImGui wants the keyboard, so no key stays down
            // after the focus moves.
            if (scancode >= 0 && scancode < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[scancode] = event.type == SDL_KEYDOWN;
            const SDL_Keymod mods = SDL_GetModState();
            io.KeyCtrl = mods & KMOD_CTRL;
            io.KeyShift = mods & KMOD_SHIFT;
            io.KeyAlt = mods & KMOD_ALT;
            return io.WantCaptureKeyboard;
        }
        default: return false;
    }
}

}  // namespace render
