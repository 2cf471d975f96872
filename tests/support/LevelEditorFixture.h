#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/assets/Assets.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "level_editor/LevelEditorConst.h"
#include "level_editor/LevelEditorUI.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatTool.h"
#include "support/ContentFixture.h"

namespace meowt::test {

// The editor screen opened headless through the panel manager in a temporary content root
// that holds the shipped panels and cat pictures but only the level groups a test writes.
// Helpers drive it the way a developer does: type, tap, press A.
class LevelEditorTest : public ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    RegisterGameComponents(true);
    CopyShippedTree("Assets/UI");
    CopyShippedTree("Assets/Spine/Cat");
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    ASSERT_NE(Framework::UIManager::Instance(), nullptr);
  }

  void CopyShippedTree(const std::string& address) {
    const auto from = std::filesystem::path(m_OldRoot) / "assets" / address;
    const auto to = m_Root / "assets" / address;
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  // Opens the editor, with a level number as its parameter when `level` > 0.
  LevelEditorUI* OpenEditor(int level = 0) {
    Framework::UIParams params;
    if (level > 0) params.emplace_back(std::to_string(level));
    ui = dynamic_cast<LevelEditorUI*>(Framework::UIManager::Instance()->ShowUI(LevelEditorConst::LevelEditorUIPath, params));
    EXPECT_NE(ui, nullptr);
    Step();
    return ui;
  }

  // Types `text` into the number field and taps 打开.
  void TypeAndOpen(const std::string& text) {
    Tap(ui->m_InputId->GetGameObject());
    engine::ScriptedInput::TypeText(text);
    Step();
    Tap(ui->m_BtnCreate->GetGameObject());
  }
  void Tap(const engine::GameObject* object) {
    ASSERT_TRUE(engine::ScriptedInput::TapOn(object));
    Step();
  }
  void ClickCell(int x, int y) {
    EditorGridItem* cell = ui->GetGridItem({x, y});
    ASSERT_NE(cell, nullptr) << x << "," << y;
    const engine::Vec2 centre = engine::ScriptedInput::GetCenter(*cell->GetGameObject());
    ASSERT_TRUE(ui->m_ScrollView->GetGameObject()->GetRect().ContainsWorldPoint(centre)) << "cell " << x << "," << y << " is out of view";
    engine::ScriptedInput::TapAt(centre);
    Step();
  }
  void PressA(int times = 1) {
    for (int i = 0; i < times; ++i) {
      engine::ScriptedInput::PressKey(engine::KeyA);
      Step();
    }
  }
  // Zooms out until the whole grid is in view.
  void ZoomOutFully() {
    for (size_t i = 0; i < ui->m_ZoomLevels.size(); ++i) Tap(ui->m_BtnZoomOut->GetGameObject());
  }
  // Places a cat facing `dir` with its rear-left cell at (x, y), turning with A as needed.
  void PlaceAt(int x, int y, int dir) {
    PressA((dir - ui->GetCurDir() + 4) % 4);
    ClickCell(x, y);
  }

  const std::vector<CombatCatData>& Cats() const { return ui->GetData()->m_GameCatDataLists; }
  std::string SolveLine() const { return ui->m_LabelSolve->GetText(); }
  // The text of the toast on screen, or empty.
  std::string Toast() const {
    const auto& messages = Framework::UIManager::Instance()->GetMessages();
    if (messages.empty() || messages.back().Get() == nullptr) return {};
    return messages.back()->m_LabelTip->GetText();
  }

  void WriteGroup(int group, const std::vector<std::string>& elements) {
    CombatDataGroup g;
    g.m_GameDataLists = elements;
    Write(CombatTool::GetLevelGroupAddress(group), g.ToText());
  }
  std::string ReadAsset(const std::string& address) const {
    std::string text;
    engine::Assets::ReadFile(engine::Assets::PathOf(address), &text);
    return text;
  }
  CombatDataGroup ReadGroup(int group) const {
    return CombatDataGroup::Parse(ReadAsset(CombatTool::GetLevelGroupAddress(group))).value_or(CombatDataGroup{});
  }

  static CombatCatData Cat(int x, int y, int w, int h, int dir = 0) { return {FixRectInt(x, y, w, h), dir}; }

  LevelEditorUI* ui = nullptr;
};

}  // namespace meowt::test
