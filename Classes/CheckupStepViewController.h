#pragma once

#include "Classes/CheckupSession.h"
#include "KWLibrary/KWViewController.h"

// A screen of the check-up: it shares the check-up's session with the screens before and after
// it, goes on by pushing the next with a move-in from the right, and goes back with a reveal from
// the left, which keeps nothing of what the screen was doing.
class CheckupStepViewController : public KWViewController {
public:
    explicit CheckupStepViewController(NibNamedAfterClass = NibNamedAfterClass::Yes, RefPtr<CheckupSession> = nullptr);
    static void registerClass();

    CheckupSession& session() const { return *m_session; }

    void backAction();

protected:
    void pushNext(KWViewController&);

private:
    Ref<CheckupSession> m_session;
};
