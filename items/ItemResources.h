#pragma once
// Where items find the bytes of their built-in pictures: a PNG resource for the main image and
// a bitmap resource for the icon, both from the program's embedded resources. Tests put their
// own small pictures in their place.
#include <vector>

// Fills *pBytes (emptied first) with resource nID; false when there is none.
using ItemResourceReader = bool (*)(unsigned nID, std::vector<unsigned char>* pBytes);

bool ReadItemPngResource(unsigned nID, std::vector<unsigned char>* pBytes);
bool ReadItemBitmapResource(unsigned nID, std::vector<unsigned char>* pBytes);

// Replaces both readers; null restores the embedded resources.
void SetItemResourceReader(ItemResourceReader pReader);
