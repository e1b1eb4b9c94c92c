#pragma once

#include "Classes/TestResult.h"
#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIButton.h"

// One kept result in full: its date, test, eye, glasses answer, result and what it rests on.
// "Delete" asks first; only "Delete Result" then removes it, and the list shows again.
class ResultDetailViewController : public KWViewController {
public:
    ResultDetailViewController(NibNamedAfterClass = NibNamedAfterClass::Yes, TestResult = {});
    static void registerClass();

    const TestResult& result() const { return m_result; }
    UILabel* detailLabel() const { return m_detailLabel.get(); }
    bool isAskingToDelete() const { return m_askingToDelete; }

    void viewDidLoad() override;

    void backAction();
    void deleteAction();
    void confirmDeleteAction();
    void cancelDeleteAction();

private:
    void showQuestion(bool asking);

    TestResult m_result;
    bool m_askingToDelete { false };
    RefPtr<UILabel> m_titleLabel;
    RefPtr<UILabel> m_detailLabel;
    RefPtr<UILabel> m_questionLabel;
    RefPtr<UIButton> m_deleteButton;
    RefPtr<UIButton> m_confirmButton;
    RefPtr<UIButton> m_cancelButton;
};
