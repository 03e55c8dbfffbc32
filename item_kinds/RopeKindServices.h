#pragma once
// Makes the rope kinds' table the one the item code asks (unless a test installed its own).
void InstallRopeKindServices();
