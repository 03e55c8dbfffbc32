#pragma once
// What the gear record, the document file and the snippet file have in common: the rights notice
// at their head, one text for every reader and writer, and the limits of the gear record.
#include <cstdint>

// 35 ASCII characters; readers compare against this very text.
constexpr const char* RIGHTS_NOTICE = "(C) Quoril Inc. All rights reserved";

constexpr double GEAR_RECORD_VERSION = 12.13;
constexpr int MAX_DEVELOPER_NOTES_CHARS = 600;
constexpr std::uint32_t MAX_GEAR_IMAGE_BYTES = 2000000;
constexpr std::uint32_t MAX_GEAR_ICON_BYTES = 20000;
constexpr int GEAR_ROPE_SEGMENT_RECORDS = 10;
constexpr const char* GEAR_FILE_EXTENSION = ".kqd";
constexpr const char* GEAR_ERROR_NUMBER = "1404";
