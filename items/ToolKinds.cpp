/*
 * Tells line shapes, slack points and rope joiners apart by comparing an item's icon resource ID
 * with fixed type IDs.
 */
#include "items/ToolKinds.h"

#include "items/Tool.h"

bool IsLineShape(const CTool& tool) { return tool.m_iBuiltInIconImageResourceID == TOOL_TYPE_LINE_SHAPE; }

bool IsSlackPoint(const CTool& tool) { return tool.m_iBuiltInIconImageResourceID == TOOL_TYPE_SLACK_POINT; }

bool IsRopeJoiner(const CTool& tool) { return tool.m_iBuiltInIconImageResourceID == TOOL_TYPE_ROPE_JOINER; }
