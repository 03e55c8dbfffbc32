#pragma once
// The main frame, view and document wired together as the program wires them, with no window:
// what kvtool and the benchmarks build and solve systems in. It is the world of
// tools/scene/HeadlessViewWorld.h over the program's plain frame, registered as the program's
// one main frame, for what asks the frame itself (its stored options, its figures); a scene's
// option lines go to that frame.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "tools/scene/HeadlessViewWorld.h"
#include "tools/scene/SceneOptions.h"

// A scene's option lines stored and read back by the program's frame.
class CMainFrameSceneOptions final : public CSceneOptions
{
public:
    explicit CMainFrameSceneOptions(CMainFrame& frame) : m_frame(frame) {}
    void SaveOptions() override { m_frame.SaveSettings(); }
    void LoadOptions() override { m_frame.LoadSettings(); }

private:
    CMainFrame& m_frame;
};

template <class Frame = CMainFrame, class View = CToskerView, class Requests = CHeadlessFrameRequests>
struct CHeadlessWorld : CHeadlessViewWorld<Frame, View, Requests, CScopedMainFrame>
{
    CMainFrameSceneOptions sceneOptions{this->frame};
    CScopedSceneOptions sceneOptionsScope{&sceneOptions};
};
