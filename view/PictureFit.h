#pragma once
// The limits a picture item's image keeps and the 5 % steps that shrink a larger one.

constexpr int MAX_PICTURE_SIDE = 3000;
constexpr int MAX_PICTURE_BYTES = 2'000'000;

// Whether an image of w by h pixels and nBytes bytes fits the limits W by H.
inline bool PictureFits(int w, int h, long long nBytes, int iMaxWidth, int iMaxHeight)
{
    return w <= iMaxWidth && h <= iMaxHeight && nBytes <= MAX_PICTURE_BYTES;
}
// The next limit of one side: 95 % of the smaller of the image's side and the current limit.
int NextPictureLimit(int iSide, int iLimit);
