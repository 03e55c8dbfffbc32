#pragma once
// Makes the rope kinds' segment drawing the one item drawing asks for, unless a test installed
// its own.
void InstallRopeKindDrawing();
