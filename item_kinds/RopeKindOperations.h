#pragma once
// Makes the rope kinds' answers to what linking, contact points and floating ask of a rope the
// ones the item code uses, unless a test installed its own.
void InstallRopeKindOperations();
