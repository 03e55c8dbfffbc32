/*
 * Stands in for the preview's drawing target in tests: each drawing method formats its arguments
 * with the P, C and N helpers, and Add appends the text to one list that Of and IndexOf search by
 * prefix. The list order is the call order, so comparing two indexes tells which step was drawn
 * first. Queries and calls that draw nothing leave no entry: HasTarget, GetPngResourceWidth,
 * DrawImageData without bytes and DrawText when it measures. The sizes handed back are fixed
 * numbers, so a layout built on them does not depend on fonts or picture files.
 */
#pragma once
// A preview painter that keeps every call as one line of text ("circle 40,30 d10 w1 ..."), so
// tests read the drawing order, sizes, colours and line widths.
#include "gear_builder/GearPreviewPainter.h"
#include "rendering/Box.h"

#include <string>
#include <vector>

namespace kvtest {

class RecordingPainter : public CPreviewPainter
{
public:
    std::vector<std::string> calls;
    // HasTarget reports this value and no other method here looks at it, so drawing calls are
    // still recorded while it is false.
    bool m_bHasTarget = true;

    // The calls that begin with sKind.
    std::vector<std::string> Of(const std::string& sKind) const
    {
        // rfind with start 0 can match at the first character alone, which makes it a prefix test.
        // The prefix is not held to whole words: "b" brings back "begin", "bitmap" and "box"
        // entries alike.
        std::vector<std::string> v;
        for (const auto& c : calls)
            if (c.rfind(sKind, 0) == 0)
                v.push_back(c);
        return v;
    }
    // The index of the first call beginning with sKind, -1 when none.
    int IndexOf(const std::string& sKind) const
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(sKind, 0) == 0)
                return static_cast<int>(i);
        return -1;
    }

    bool HasTarget() const override { return m_bHasTarget; }
    void BeginDrawing(const CHere&) override { Add("begin"); }
    void EndDrawing() override { Add("end"); }
    void DrawPngResource(int id, CPoint pt, bool c, double a, double s) override
    {
        Add("png " + std::to_string(id) + " " + P(pt) + (c ? " centred" : "") + " a" + N(a) + " s" + N(s));
    }
    int GetPngResourceWidth(int id) override { return id == 511 ? 53 : 32; }
    void DrawBitmap(const CBitmap*, CPoint pt, int w, int h) override
    {
        Add("bitmap " + P(pt) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    bool DrawImageData(const std::vector<unsigned char>& bytes, CPoint pt, double s, int* pw, int* ph) override
    {
        // Without bytes the size outputs stay unwritten. With bytes the size is 32 by 32 whatever
        // they hold, and both pointers must be valid, while DrawText accepts null ones.
        if (bytes.empty())
            return false;
        *pw = 32;
        *ph = 32;
        Add("icon " + P(pt) + " s" + N(s));
        return true;
    }
    void DrawBox(const CBox& b, COLORREF cr, int w) override
    {
        // Two corners stand for the whole box; a change to its other points does not show in the
        // text.
        Add("box " + P(b.m_pt1) + " " + P(b.m_pt3) + " " + C(cr) + " w" + std::to_string(w));
    }
    void DrawRectangle(int l, int t, int r, int b, COLORREF cr) override
    {
        Add("rectangle " + P(CPoint(l, t)) + " " + P(CPoint(r, b)) + " " + C(cr));
    }
    void DrawLine(CPoint a, CPoint b, COLORREF cr, int w, double op, int style) override
    {
        Add("line " + P(a) + " " + P(b) + " " + C(cr) + " w" + std::to_string(w) + " o" + N(op) + " style" +
            std::to_string(style));
    }
    void DrawCircle(CPoint c, int d, COLORREF out, int w, COLORREF fill, double op) override
    {
        Add("circle " + P(c) + " d" + std::to_string(d) + " " + C(out) + " w" + std::to_string(w) + " fill " + C(fill) +
            " o" + N(op));
    }
    void DrawCross(CPoint c, int arm, COLORREF cr, int w) override
    {
        Add("cross " + P(c) + " arm" + std::to_string(arm) + " " + C(cr) + " w" + std::to_string(w));
    }
    void DrawEllipseInBox(const CBox& b, COLORREF cr, double op) override
    {
        // The entry holds the centre, not the size of the ellipse.
        Add("ellipse " + P(b.GetCenter()) + " " + C(cr) + " o" + N(op));
    }
    void DrawStraightCurve(CPoint a, CPoint b, COLORREF cr, int w) override
    {
        Add("stroke " + P(a) + " " + P(b) + " " + C(cr) + " w" + std::to_string(w));
    }
    void DrawText(const wxString& s, CPoint pt, double size, COLORREF cr, int align, int flags, int* pw, int* ph,
                  bool measure) override
    {
        // Six units per character at any font size: "Rope" measures 24 wide and 12 high.
        if (pw)
            *pw = 6 * static_cast<int>(s.length());
        if (ph)
            *ph = 12;
        if (!measure)
            Add("text " + s.ToStdString() + " " + P(pt) + " size" + N(size) + " " + C(cr) + " align" +
                std::to_string(align) + " flags" + std::to_string(flags));
    }
    void DrawRopeSegment(CPoint a, CPoint b, int colour) override
    {
        Add("rope " + P(a) + " " + P(b) + " colour" + std::to_string(colour));
    }
    void DrawChainLine(CPoint a, CPoint b) override { Add("chain " + P(a) + " " + P(b)); }
    void DrawWebbingSegment(CPoint a, CPoint b, bool v, int colour) override
    {
        Add("webbing " + P(a) + " " + P(b) + (v ? " vertical" : " flat") + " colour" + std::to_string(colour));
    }

    static std::string P(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string C(COLORREF c)
    {
        char s[16];
        // The channels are taken out one by one because a COLORREF keeps red in its low byte:
        // RGB(255, 128, 0) gives "#FF8000".
        std::snprintf(s, sizeof s, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        return s;
    }
    static std::string N(double v)
    {
        char s[32];
        // %g drops trailing zeros and keeps six significant digits, so 1.0 reads "1" and 0.5 reads
        // "0.5".
        std::snprintf(s, sizeof s, "%g", v);
        return s;
    }

private:
    void Add(std::string s) { calls.push_back(std::move(s)); }
};

}
