#pragma once
// The program's windows joined to the application: the docking panes, the frame's tool windows
// and the start-up steps of the gear library and the updates. The program and its end-to-end
// tests start through this one function, so that both run the same wiring.
class CToskerWxApp;

void WireProgram(CToskerWxApp* pApp);
