/*
 * Checks how a group hands events to its views, moves the focus, asks for validity and runs a
 * dialog modally. TProbe views write what reaches them into a shared Log as "name:what", so the
 * order of the entries is the order of the calls. Tests of plain routing use a bare TGroup and
 * call HandleEvent directly; those that need the desktop, screen positions or a modal loop create
 * a TTestApp first. A probe's Refusals counts how many times it will answer no to Valid before it
 * agrees.
 */
#include "tv/group.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "program_fixture.h"
#include "support/case_name.h"
#include "tv/dialog.h"
#include "tv/event.h"
#include "tv/headless_driver.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/view.h"
#include "tv/window.h"

namespace {
using Log = std::vector<std::string>;

// One run of a key through the group: who clears it, and the log that must result.
struct TDispatchCase {
    const char *Eater; // the probe that uses the key up, or ""
    Log Expected;
};

void PrintTo(const TDispatchCase &Case, std::ostream *Out) {
    *Out << (*Case.Eater != '\0' ? Case.Eater : "none") << " eats";
}

class DispatchTest : public testing::TestWithParam<TDispatchCase> {};

// The views are inserted in the order post, pre, focused, other, which differs from the expected
// log, so a pass shows that the phases decide and not the insertion order. "other" has no options
// and is not current, so it must not appear in any log.
TEST_P(DispatchTest, KeysGoPreThenFocusedThenPostAndStopWhenCleared) {
    Log L;
    TGroup G({0, 0, 10, 10});
    auto *Post = G.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), "post", L, ofPostProcess));
    auto *Pre = G.Insert(std::make_unique<TProbe>(TRect(0, 1, 1, 2), "pre", L, ofPreProcess));
    auto *Focused = G.Insert(std::make_unique<TProbe>(TRect(0, 2, 1, 3), "focused", L));
    auto *Idle = G.Insert(std::make_unique<TProbe>(TRect(0, 3, 1, 4), "other", L, 0));
    (void)Idle;
    G.SetCurrent(Focused);
    // An empty Eater matches no name, so in that case nobody clears the key.
    for (TProbe *P : {Post, Pre, Focused})
        P->EatKeys = P->Name == GetParam().Eater;
    TEvent E = TEvent::Key('x');
    G.HandleEvent(E);
    EXPECT_EQ(L, GetParam().Expected);
    // With "post" as the eater the log is the same as with no eater; this check on the event is
    // what separates the two cases.
    EXPECT_EQ(E.What, *GetParam().Eater ? evNothing : evKeyDown);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, DispatchTest,
    testing::Values(TDispatchCase{"", {"pre:pre", "focused:focused", "post:post"}},
                    TDispatchCase{"pre", {"pre:pre"}},
                    TDispatchCase{"focused", {"pre:pre", "focused:focused"}},
                    TDispatchCase{"post", {"pre:pre", "focused:focused", "post:post"}}),
    PrintedName);

TEST(Group, MouseGoesToTheTopmostViewUnderThePointerOnly) {
    TTestApp T;
    Log L;
    auto W = std::make_unique<TWindow>(TRect(0, 0, 20, 10), "", 0);
    auto *Below = W->Insert(std::make_unique<TProbe>(TRect(1, 1, 10, 5), "below", L));
    auto *Above = W->Insert(std::make_unique<TProbe>(TRect(5, 1, 15, 5), "above", L));
    Below->LogBroadcasts = Above->LogBroadcasts = false;
    auto *Win = TProgram::Desktop->Insert(std::move(W));
    // Screen (7, 3) is window (7, 2): covered by both; the later one is on top.
    TEvent E = TEvent::MouseAt(evMouseDown, {7, 3});
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, Above);
    // Above was inserted last and is current from the start, so this second click is the one that
    // shows a change. Screen (3, 3) is window (3, 2), inside Below and left of column 5, where
    // Above begins.
    E = TEvent::MouseAt(evMouseDown, {3, 3});
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, Below);
}

TEST(Group, DisabledViewsGetNothing) {
    Log L;
    TGroup G({0, 0, 10, 10});
    // ofPreProcess and LogBroadcasts open both routes to the probe, key and broadcast, so an empty
    // log can come only from sfDisabled.
    auto *P = G.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), "p", L, ofPreProcess));
    P->LogBroadcasts = true;
    P->SetState(sfDisabled, true);
    TEvent K = TEvent::Key('x');
    G.HandleEvent(K);
    G.Broadcast(cmDefault);
    EXPECT_TRUE(L.empty());
}

// Tab order: selectable, visible, enabled views in insertion order, wrapping both ways.
TEST(Group, TabAndShiftTabFollowInsertionOrderWithWrapAround) {
    Log L;
    TWindow W({0, 0, 30, 10}, "", 0);
    auto *A = W.Insert(std::make_unique<TProbe>(TRect(1, 1, 2, 2), "a", L));
    W.Insert(std::make_unique<TProbe>(TRect(1, 2, 2, 3), "label", L, 0));
    auto *B = W.Insert(std::make_unique<TProbe>(TRect(1, 3, 2, 4), "b", L));
    auto *Off = W.Insert(std::make_unique<TProbe>(TRect(1, 4, 2, 5), "off", L));
    Off->SetState(sfDisabled, true);
    auto *C = W.Insert(std::make_unique<TProbe>(TRect(1, 5, 2, 6), "c", L));
    ASSERT_EQ(W.Current, C); // the last selectable view inserted
    // A fresh event for each press, because a handled event is cleared and could not be sent
    // again.
    auto Press = [&](uint16_t Key) {
        TEvent E = TEvent::Key(Key);
        W.HandleEvent(E);
        return W.Current;
    };
    // From c the order wraps to a. The next step passes over "label", which has no ofSelectable,
    // and the one after b passes over the disabled "off". Backwards from a it wraps to c and again
    // leaves out "off".
    EXPECT_EQ(Press(kbTab), A);
    EXPECT_EQ(Press(kbTab), B);
    EXPECT_EQ(Press(kbTab), C);
    EXPECT_EQ(Press(kbTab), A);
    EXPECT_EQ(Press(kbShiftTab), C);
    EXPECT_EQ(Press(kbShiftTab), B);
    W.SetCurrent(C);
    W.SelectNext(false);
    EXPECT_EQ(W.Current, A) << "SelectNext(false) moves forward and wraps";
}

TEST(Group, FocusStaysWhenTheViewBeingLeftRefusesReleasedFocus) {
    TTestApp T;
    Log L;
    auto W = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "", 0);
    auto *A =
        W->Insert(std::make_unique<TProbe>(TRect(1, 1, 9, 2), "a", L, ofSelectable | ofValidate));
    auto *B = W->Insert(std::make_unique<TProbe>(TRect(1, 3, 9, 4), "b", L));
    auto *Win = TProgram::Desktop->Insert(std::move(W));
    Win->SetCurrent(A);
    // Two refusals cover the Tab and the click below; the third attempt finds the count used up
    // and goes through.
    A->Refusals = 2;
    TEvent E = TEvent::Key(kbTab);
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, A) << "by key";
    // Mouse events carry screen positions, so B's own corner has to be converted.
    E = TEvent::MouseAt(evMouseDown, B->MakeGlobal({0, 0}));
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, A) << "by mouse";
    // One question per attempt: two attempts, two entries.
    EXPECT_EQ(std::count(L.begin(), L.end(), "a:valid51"), 2);
    E = TEvent::Key(kbTab);
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, B) << "accepted now";
    // Without ofValidate a view is never asked.
    L.clear();
    E = TEvent::Key(kbTab);
    Win->HandleEvent(E);
    EXPECT_EQ(Win->Current, A);
    EXPECT_EQ(std::count(L.begin(), L.end(), "b:valid51"), 0);
}

TEST(Group, FocusChangesAreBroadcastWithTheView) {
    TTestApp T;
    Log L;
    auto W = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "", 0);
    auto *A = W->Insert(std::make_unique<TProbe>(TRect(1, 1, 9, 2), "a", L));
    auto *B = W->Insert(std::make_unique<TProbe>(TRect(1, 3, 9, 4), "b", L));
    auto *Win = TProgram::Desktop->Insert(std::move(W));
    ASSERT_TRUE(B->GetState(sfFocused));
    std::vector<std::pair<uint16_t, void *>> Seen;
    // Records the command and the view sent along with it. A plain view's event mask does not have
    // to include broadcasts, so the constructor adds them.
    struct TListener : TView {
        std::vector<std::pair<uint16_t, void *>> &Seen;
        explicit TListener(std::vector<std::pair<uint16_t, void *>> &S)
            : TView({0, 0, 0, 0}), Seen(S) {
            EventMask |= evBroadcast;
        }
        void HandleEvent(TEvent &E) override {
            if (E.What == evBroadcast)
                Seen.emplace_back(E.Message.Command, E.Message.InfoPtr);
        }
    };
    // Added after the window is on the desktop, so the focus changes made while it was being set
    // up are not recorded.
    Win->Insert(std::make_unique<TListener>(Seen));
    Win->FocusView(A);
    // The order matters: first the view that lost the focus, then the one that received it.
    EXPECT_EQ(Seen, (std::vector<std::pair<uint16_t, void *>>{{cmReleasedFocus, B},
                                                              {cmReceivedFocus, A}}));
    EXPECT_TRUE(A->GetState(sfFocused | sfSelected));
    EXPECT_FALSE(B->GetState(sfFocused));
}

TEST(Group, ValidAsksLastInsertedFirstAndStopsAtTheFirstRefusal) {
    Log L;
    TGroup G({0, 0, 10, 10});
    TProbe *P[4];
    for (int I = 0; I < 4; ++I)
        P[I] = G.Insert(std::make_unique<TProbe>(TRect(0, I, 1, I + 1), std::to_string(I + 1), L));
    // P[1] is the probe named "2". The calls go 4, 3, 2 and stop there, so "1" is not asked. The
    // refusal is then spent and the second round reaches all four.
    P[1]->Refusals = 1;
    EXPECT_FALSE(G.Valid(cmOK));
    EXPECT_EQ(L, (Log{"4:valid10", "3:valid10", "2:valid10"}));
    L.clear();
    EXPECT_TRUE(G.Valid(cmOK));
    EXPECT_EQ(L.size(), 4u);
}

TEST(Group, AModalDialogEndsOnlyWithACommandItIsValidFor) {
    TTestApp T;
    Log L;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "Test");
    auto *P = D->Insert(std::make_unique<TProbe>(TRect(1, 1, 9, 2), "p", L));
    P->Refusals = 1;
    // The check inside the action counts only if the action ran. Had the refused cmOK ended the
    // dialog, ExecView would have returned before it.
    bool Reached = false;
    T.Driver.Push(TEvent::Command(evCommand, cmOK));
    T.Driver.PushAction([&] {
        Reached = true;
        EXPECT_EQ(P->Owner->Owner, TProgram::Desktop) << "still running";
    });
    T.Driver.Push(TEvent::Command(evCommand, cmOK));
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmOK);
    EXPECT_TRUE(Reached);
    ASSERT_NE(D, nullptr) << "handed back";
    EXPECT_EQ(D->Owner, nullptr);
    EXPECT_EQ(TProgram::Desktop->Current, nullptr);
    // cmCancel needs nobody's consent.
    P->Refusals = 100;
    T.Driver.Push(TEvent::Command(evCommand, cmCancel));
    EXPECT_EQ(TProgram::Desktop->ExecView(D), cmCancel);
}

TEST(Group, AnExhaustedScriptEndsTheRunAndHandsTheViewBack) {
    TTestApp T;
    auto D = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "Test");
    EXPECT_THROW(TProgram::Desktop->ExecView(D), THeadlessDriver::ScriptExhausted);
    // The caller owns the dialog again even though ExecView was left by an exception, and the
    // desktop's list is back to a single view.
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(TProgram::Desktop->Subviews().size(), 1u);
}
} // namespace

TEST(Group, TheMouseWheelNeverMovesTheFocus) {
    TTestApp T;
    Log L;
    auto W = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "", 0);
    // ofValidate makes an attempted focus change visible: it would leave "a:valid51" in the log
    // even if the focus ended up unchanged.
    auto *A =
        W->Insert(std::make_unique<TProbe>(TRect(1, 1, 9, 2), "a", L, ofSelectable | ofValidate));
    auto *B = W->Insert(std::make_unique<TProbe>(TRect(1, 3, 9, 4), "b", L));
    auto *Win = TProgram::Desktop->Insert(std::move(W));
    Win->SetCurrent(A);
    // A wheel step arrives as evMouseDown and differs from a click only in its button, so the
    // event type alone does not tell them apart.
    for (uint8_t Wheel : {mbWheelUp, mbWheelDown}) {
        TEvent E = TEvent::MouseAt(evMouseDown, B->MakeGlobal({0, 0}), Wheel);
        Win->HandleEvent(E);
        EXPECT_EQ(Win->Current, A);
    }
    EXPECT_EQ(std::count(L.begin(), L.end(), "a:valid51"), 0) << "nothing was validated";
}

TEST(Group, BroadcastsReachViewsInNestedGroups) {
    TTestApp T;
    Log L;
    auto Outer = std::make_unique<TGroup>(TRect(0, 0, 30, 10));
    auto Inner = std::make_unique<TGroup>(TRect(1, 1, 20, 8));
    // The probe sits two groups below the receiver of the message, so the inner group has to pass
    // the broadcast on, and only once.
    auto *P = Inner->Insert(std::make_unique<TProbe>(TRect(1, 1, 9, 2), "p", L));
    P->LogBroadcasts = true;
    Outer->Insert(std::move(Inner));
    auto *O = TProgram::Desktop->Insert(std::move(Outer));
    Message(O, evBroadcast, cmDefault, nullptr);
    EXPECT_EQ(std::count(L.begin(), L.end(), "p:b" + std::to_string(cmDefault)), 1);
}
