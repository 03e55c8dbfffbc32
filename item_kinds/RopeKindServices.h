#pragma once
// Makes the rope kinds' table of rope questions and their colour lookup the ones the item code
// uses, unless a test installed its own.
void InstallRopeKindServices();
