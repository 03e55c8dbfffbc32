#pragma once
// Kinds the item model tells apart by type id where the item has no kind test of its own.
class CTool;

constexpr int TOOL_TYPE_LINE_SHAPE = 152;
constexpr int TOOL_TYPE_SLACK_POINT = 345;
constexpr int TOOL_TYPE_ROPE_JOINER = 369;

bool IsLineShape(const CTool& tool);
bool IsSlackPoint(const CTool& tool);
bool IsRopeJoiner(const CTool& tool);
