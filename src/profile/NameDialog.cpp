/*
 * Hands the input's text to NameEditor on save and reacts to the outcome: two results keep the
 * dialog open with the text replaced, and the rest close it. The rule label doubles as the error
 * line, both while typing and on save.
 */
#include "profile/NameDialog.h"

#include "engine/assets/FieldBinder.h"
#include "framework/ui/UIPath.h"
#include "player/PlayerDataModule.h"

namespace meowt {

void NameDialog::BindFields(engine::FieldBinder& b) {
  ProfileDialogBase::BindFields(b);
  b.Field("m_InputName", m_InputName);
  b.Field("m_BtnSave", m_BtnSave);
  b.Field("m_LabelRule", m_LabelRule);
  b.Field("m_RefusedRule", m_RefusedRule);
  b.Field("m_RefusedRuleColor", m_RefusedRuleColor);
}

void NameDialog::OnShow(const Framework::UIParams& param) {
  ProfileDialogBase::OnShow(param);
  const engine::Ref<NameDialog> self(this);
  InitCloseGuard([self] {
    if (NameDialog* d = self.Get()) d->OnCloseBtn();
  });
  if (ButtonTouchEffect* save = m_BtnSave.Get()) {
    save->RemoveAllListeners();
    save->AddListener(
        [self] {
          if (NameDialog* d = self.Get()) d->OnSaveBtn();
        },
        true, true, false);
  }
  if (engine::InputField* input = m_InputName.Get()) {
    input->SetDrawableOnly(true);
    input->GetOnRefused().RemoveAllListeners();
    input->GetOnRefused().AddListener([self] {
      if (NameDialog* d = self.Get()) d->OnRefused();
    });
    input->SetTextWithoutNotify(PlayerDataModule::Name());
  }
}

void NameDialog::OnRefused() {
  engine::Label* rule = m_LabelRule.Get();
  // With no refusal text in the layout, the label keeps its wording and colour.
  if (rule == nullptr || m_RefusedRule.empty()) return;
  rule->SetText(m_RefusedRule);
  rule->SetColor(m_RefusedRuleColor);
}

void NameDialog::OnSaveBtn() {
  const std::string text = m_InputName ? m_InputName->GetText() : std::string();
  const NameEditor::Result result = m_Editor.Save(text);
  // Saving handles undrawable text too, although the field already refuses it while typing; the
  // editor's masked text goes into the input so the player can go on from there.
  if (result.outcome == NameEditor::Outcome::Undrawable) {
    if (engine::InputField* input = m_InputName.Get()) input->SetTextWithoutNotify(result.masked);
    OnRefused();
    return;
  }
  if (result.outcome == NameEditor::Outcome::Rejected) {
    if (engine::InputField* input = m_InputName.Get()) input->SetTextWithoutNotify(result.masked);
    // Returning after this leaves the dialog open under the hint, with the masked text ready to
    // edit.
    OpenPanel(Framework::UIPath::NameSaveHintDialog);
    return;
  }
  CloseSelfUI();
}

void NameDialog::OnCloseBtn() { CloseSelfUI(); }

}  // namespace meowt
