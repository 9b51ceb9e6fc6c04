// The overlay's ImGui context, its input feed, the toggle and the panels' windows.
#include "engine/debug/DebugOverlay.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <imgui.h>
#include <imgui_internal.h>  // ImGuiContext's windows, for hit tests between frames

#include "engine/host/Environment.h"
#include "engine/log/Log.h"
#include "engine/scene/LoadedScenes.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Our key names and the ImGui keys they stand for. Our keys arrive as presses only, so each is
// held for the one frame it went down in.
struct KeyBinding {
  const char* name;
  ImGuiKey key;
};
constexpr KeyBinding kKeys[] = {
    {"Tab", ImGuiKey_Tab},     {"Left", ImGuiKey_LeftArrow}, {"Right", ImGuiKey_RightArrow},
    {"Up", ImGuiKey_UpArrow},  {"Down", ImGuiKey_DownArrow}, {"Home", ImGuiKey_Home},
    {"End", ImGuiKey_End},     {"Delete", ImGuiKey_Delete},  {"Backspace", ImGuiKey_Backspace},
    {"Space", ImGuiKey_Space}, {"Return", ImGuiKey_Enter},   {"Escape", ImGuiKey_Escape},
};

// Every atlas any overlay builds gets a new number, so a renderer never mistakes one for another.
std::atomic<std::uint64_t> g_FontsVersion{0};

// ImGui's sizes are made for a 13-pixel font; the panels' font follows the screen's width.
float FontPixels(glm::ivec2 screen) {
  return std::max(13.f, std::round(static_cast<float>(screen.x) / 32.f));
}

}  // namespace

DebugOverlay::DebugOverlay(LoadedScenes& scenes, PersistentStore& store, DebugGui& gui)
    : m_Scenes(&scenes), m_Store(&store), m_Gui(&gui) {}

DebugOverlay::~DebugOverlay() {
  if (m_Context) ImGui::DestroyContext(m_Context);
}

void DebugOverlay::MakeContext() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  m_Context = ImGui::CreateContext();
  ImGui::SetCurrentContext(m_Context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window places are not worth a file in the working folder
  io.LogFilename = nullptr;
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    io.KeyMap[kKeys[i].key] = static_cast<int>(i);

  const float pixels = FontPixels(m_ScreenSize);
  // A missing font file is an assertion inside ImGui: look first.
  std::error_code error;
  const std::string& fontPath = Font::Default().Path();
  if (!fontPath.empty() && std::filesystem::exists(fontPath, error)) {
    io.Fonts->AddFontFromFileTTF(fontPath.c_str(), pixels);
  } else {
    Log::Warning("debug overlay: no UI font, using ImGui's own font");
    ImFontConfig config;
    config.SizePixels = pixels;
    io.Fonts->AddFontDefault(&config);
  }
  io.Fonts->Build();
  m_FontsVersion = ++g_FontsVersion;

  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.ScaleAllSizes(pixels / 13.f);
  style.Colors[ImGuiCol_WindowBg].w = 0.9f;
  ImGui::SetCurrentContext(previous);
}

// In the bottom right corner, where no screen of the game puts a control (the top corners hold
// the pause, retry, settings and coin counter).
GuiRect DebugOverlay::ToggleRect() const {
  const glm::vec2 screen(m_ScreenSize);
  const float margin = std::round(screen.x * 0.01f);
  const float width = std::round(screen.x * 0.18f);
  const float height = std::round(screen.y * 0.04f);
  return {screen.x - width - margin, margin, width, height};
}

void DebugOverlay::BeginPass(const InputState& input, glm::ivec2 screenSize, float deltaSeconds) {
  m_Drawn = false;
  if (!Environment::DevelopmentBuild()) return;
  m_InPass = true;
  m_ScreenSize = screenSize;
  for (const std::string& key : input.OverlayKeysDownThisFrame()) {
    // The backquote is a character too: it toggles only while no panel takes the typing.
    if (key == "F1" || (key == "Backquote" && !TakesKeys())) m_Visible = !m_Visible;
  }
  if (!m_Visible || screenSize.x <= 0 || screenSize.y <= 0) return;
  if (!m_Context) MakeContext();
  m_PreviousContext = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(m_Context);
  FeedInput(input, deltaSeconds);
  ImGui::NewFrame();
  m_InFrame = true;
}

void DebugOverlay::FeedInput(const InputState& input, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  const glm::vec2 screen(m_ScreenSize);
  io.DisplaySize = ImVec2(screen.x, screen.y);
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  io.DeltaTime = std::max(deltaSeconds, 1e-4f);  // ImGui refuses a frame of no time

  // ImGui counts y down from the top. A press and a release in one frame still reach it: the
  // button reads down this frame and up the next.
  const PointerSample& pointer = input.OverlayPointer();
  io.MousePos = pointer.cancelled ? ImVec2(-FLT_MAX, -FLT_MAX)
                                  : ImVec2(pointer.position.x, screen.y - pointer.position.y);
  io.MouseDown[0] = pointer.held || pointer.pressed;
  io.MouseWheel = input.WheelThisFrame().y;
  io.MouseWheelH = input.WheelThisFrame().x;

  std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
  for (const std::string& name : input.OverlayKeysDownThisFrame()) {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
      if (name == kKeys[i].name) io.KeysDown[i] = true;
    }
  }
  io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
  if (!input.TextThisFrame().empty()) io.AddInputCharactersUTF8(input.TextThisFrame().c_str());
}

void DebugOverlay::EndPass() {
  if (!m_InPass) return;
  m_InPass = false;
  GuiStyle style;
  style.fontSize = std::round(ToggleRect().height * 0.5f);
  const bool toggled = m_Gui->Button(ToggleRect(), kToggleLabel, style);
  if (m_InFrame) {
    m_InFrame = false;
    if (toggled) {
      ImGui::EndFrame();  // hidden from this frame on: nothing to draw
    } else {
      DrawPanels();
      ImGui::Render();
      m_Drawn = true;
    }
    ImGui::SetCurrentContext(m_PreviousContext);
  }
  if (toggled) m_Visible = !m_Visible;
}

void DebugOverlay::DrawPanels() {
  // First shown below the toggle button, the store under the hierarchy, clear of the bottom edge
  // where the level buttons are; moved and resized freely after that.
  const float width = static_cast<float>(m_ScreenSize.x);
  const float height = static_cast<float>(m_ScreenSize.y);
  const float margin = std::round(width * 0.01f);
  const float top = ToggleRect().height + 2.f * margin;
  const float treeHeight = std::round(height * 0.45f);
  ImGui::SetNextWindowPos(ImVec2(margin, top), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width - 2.f * margin, treeHeight), ImGuiCond_FirstUseEver);
  m_Hierarchy.Refresh(*m_Scenes);
  m_Hierarchy.Draw(height);

  ImGui::SetNextWindowPos(ImVec2(margin, top + treeHeight + margin), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width - 2.f * margin, std::round(height * 0.3f)),
                           ImGuiCond_FirstUseEver);
  m_StorePanel.Refresh(*m_Store);
  m_StorePanel.Draw(*m_Store, height);
}

const ImDrawData* DebugOverlay::DrawData() const {
  if (!m_Drawn) return nullptr;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(m_Context);
  const ImDrawData* data = ImGui::GetDrawData();
  ImGui::SetCurrentContext(previous);
  return data;
}

ImFontAtlas* DebugOverlay::Fonts() const {
  return m_Context ? m_Context->IO.Fonts : nullptr;
}

bool DebugOverlay::TakesPressAt(glm::vec2 position) const {
  if (m_Gui->HasButtonAt(position)) return true;
  if (!m_Drawn) return false;
  // As ImGui finds the hovered window: last frame's windows that were shown and take the mouse.
  const ImVec2 p(position.x, static_cast<float>(m_ScreenSize.y) - position.y);
  for (const ImGuiWindow* window : m_Context->Windows) {
    if (!window->Active || window->Hidden || window->IsFallbackWindow) continue;
    if (window->Flags & ImGuiWindowFlags_NoMouseInputs) continue;
    if (window->OuterRectClipped.Contains(p)) return true;
  }
  return false;
}

bool DebugOverlay::TakesKeys() const {
  // What the last pass's text boxes asked for; io.WantTextInput would answer a frame later.
  return m_Drawn && m_Context->WantTextInputNextFrame > 0;
}

}  // namespace engine
