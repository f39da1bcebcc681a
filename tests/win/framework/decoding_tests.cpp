// What the message map's dispatcher decodes from wParam and lParam: mouse coordinates are
// signed (a point left of or above the client area, as a capture reports it).
#include "fw_testing.h"
#include <gtest/gtest.h>

namespace {

class MouseWnd : public CWnd
{
public:
    std::vector<CPoint> m_points;
    std::vector<UINT> m_flags;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_flags.push_back(nFlags);
        m_points.push_back(point);
    }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point)
    {
        m_flags.push_back(nFlags);
        m_points.push_back(point);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MouseWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

TEST(MessageDecoding, MouseCoordinatesAreSigned)
{
    MouseWnd wnd;
    ASSERT_TRUE(fwtest::CreateTopLevel(wnd, "Mouse"));
    const struct
    {
        UINT message;
        int x, y;
    } cases[] = {
        { WM_LBUTTONDOWN, -3, -7 }, { WM_LBUTTONDOWN, 5, 9 },       { WM_LBUTTONDOWN, -32768, 32767 },
        { WM_MOUSEMOVE, -1, 0 },    { WM_MOUSEMOVE, 1200, -15 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        wnd.m_points.clear();
        wnd.m_flags.clear();
        wnd.SendMessage(c.message, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        ASSERT_EQ(1u, wnd.m_points.size());
        EXPECT_EQ(CPoint(c.x, c.y), wnd.m_points[0]);
        EXPECT_EQ((UINT)MK_LBUTTON, wnd.m_flags[0]);
    }
    wnd.DestroyWindow();
}

} // namespace
