#include "app_core/window_layout.h"

#include <algorithm>

namespace {

// The smallest client sizes kept when the screen is too small for the rest.
constexpr int MinWorkspaceHeight = 100;
constexpr int MinPreviewHeight = 60;
constexpr int MinWorkspaceWidth = 200;

int Vertical(const QMargins &m)
{
    return m.top() + m.bottom();
}

int Horizontal(const QMargins &m)
{
    return m.left() + m.right();
}

} // namespace

TWindowLayout LayOutWindows(const TLayoutInput &in)
{
    const QRect av = in.available;
    TWindowLayout out;

    const QRect mainOuter(av.left(), av.top(), av.width(), in.mainClientHeight + Vertical(in.mainFrame));
    out.main = mainOuter.marginsRemoved(in.mainFrame);

    // Frames meet edge to edge: the panel and the workspace start on the
    // line below the strip's frame and end at the available area's bottom.
    const int top = mainOuter.bottom() + 1;
    const int height = std::max(av.bottom() - top + 1, MinWorkspaceHeight + Vertical(in.workspaceFrame));
    const int panelOuterWidth =
        std::min(in.panelClientWidth + Horizontal(in.panelFrame), std::max(0, av.width() - MinWorkspaceWidth));
    const QRect panelOuter(av.left(), top, panelOuterWidth, height);
    out.panel = panelOuter.marginsRemoved(in.panelFrame);

    const int left = panelOuter.right() + 1;
    QRect workspaceOuter(left, top, std::max(av.right() - left + 1, MinWorkspaceWidth), height);
    if (in.preview) {
        // The workspace keeps its usual height while the preview below it has
        // room; on a short screen both share what there is.
        const int wanted = in.workspaceHeightWithPreview + Vertical(in.workspaceFrame);
        const int room = height - MinPreviewHeight - Vertical(in.previewFrame);
        workspaceOuter.setHeight(std::max(std::min(wanted, room), MinWorkspaceHeight + Vertical(in.workspaceFrame)));
        const QRect previewOuter(workspaceOuter.left(), workspaceOuter.bottom() + 1, workspaceOuter.width(),
                                 std::max(av.bottom() - workspaceOuter.bottom(), MinPreviewHeight + Vertical(in.previewFrame)));
        out.preview = previewOuter.marginsRemoved(in.previewFrame);
    }
    out.workspace = workspaceOuter.marginsRemoved(in.workspaceFrame);
    return out;
}

QRect CentredFrame(const QSize &frame, const QRect &owner, const QRect &available)
{
    QRect r(QPoint(0, 0), frame);
    r.moveCenter(owner.isValid() ? owner.center() : available.center());
    return MovedInside(r, available);
}

QRect MovedInside(QRect r, const QRect &area)
{
    // Right and bottom first: on a screen smaller than the window the top
    // left corner, with the title bar, is what stays on it.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}
