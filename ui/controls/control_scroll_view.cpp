#include "ui/controls/control_scroll_view.h"

#include <algorithm>

using namespace platform;

namespace {

int BarPosition(CQZ_ControlScrollBar* bar) {
    return bar != nullptr ? bar->GetPosition() : 0;
}

}  // namespace

bool CQZ_ControlScrollView::SetContent(CQZ_ControlScrollViewContent* newContent) {
    content = newContent;
    return true;
}

bool CQZ_ControlScrollView::GetContentClientBounds(RECT& rect) {
    rect = RECT{};
    return content != nullptr && content->GetClientBounds(rect);
}

void CQZ_ControlScrollView::GetScrollRange(int& maxX, int& maxY) {
    maxX = maxY = 0;
    if (content == nullptr) return;
    int width = 0, height = 0;
    content->GetContentSize(width, height);
    RECT view{};
    content->GetViewRect(view);
    const int visibleWidth = view.right - view.left;
    int visibleHeight = view.bottom - view.top;
    // Whole lines only: a line cut off at the bottom does not count. A line
    // height below 1 would divide by zero and counts as pixels.
    if (!pixelMode && lineHeight > 1) {
        const int lines = visibleHeight / lineHeight;
        visibleHeight = visibleHeight % lineHeight != 0 ? lines - 1 : lines;
    }
    maxX = std::max(0, width - visibleWidth);
    maxY = std::max(0, height - visibleHeight);
}

void CQZ_ControlScrollView::StorePosition(int x, int y) {
    int maxX = 0, maxY = 0;
    GetScrollRange(maxX, maxY);
    storedX = std::clamp(x, 0, maxX);
    storedY = std::clamp(y, 0, maxY);
}

void CQZ_ControlScrollView::SetScrollPosition(int x, int y) {
    StorePosition(x, y);
    // Left set: the stored position is what the content was told to show.
    updating = true;
    if (horizontalBar != nullptr) horizontalBar->SetPosition(storedX);
    if (verticalBar != nullptr) verticalBar->SetPosition(storedY);
}

void CQZ_ControlScrollView::OnScrolled() {
    if (content == nullptr) return;
    const int x = BarPosition(horizontalBar), y = BarPosition(verticalBar);
    // The stored position follows the user, so the content's offset matches
    // what it is about to show.
    storedX = x;
    storedY = y;
    content->ScrollContentTo(x, y);
}

void CQZ_ControlScrollView::ReservedViewHook() {}

void CQZ_ControlScrollView::GetScrollPosition(int& x, int& y) {
    if (updating) {
        x = storedX;
        y = storedY;
        return;
    }
    x = BarPosition(horizontalBar);
    y = BarPosition(verticalBar);
}

void CQZ_ControlScrollView::ForwardContentNotify(long first, long second, long third) {
    if (content != nullptr) content->OnContentNotify(first, second, third);
}

void CQZ_ControlScrollView::UpdateScrollBars(int x, int y) {
    int maxX = 0, maxY = 0;
    GetScrollRange(maxX, maxY);
    updating = true;
    storedX = std::clamp(x, 0, maxX);
    storedY = std::clamp(y, 0, maxY);
    if (horizontalBar != nullptr) {
        horizontalBar->SetMaximum(maxX);
        horizontalBar->SetPosition(storedX);
    }
    if (verticalBar != nullptr) {
        verticalBar->SetMaximum(maxY);
        verticalBar->SetPosition(storedY);
    }
    if (content != nullptr) content->OnLayoutChanged(true);
    updating = false;
}

bool CQZ_ControlScrollView::Show(bool show) {
    if (content != nullptr) content->Show(show);
    if (horizontalBar != nullptr) horizontalBar->Show(show);
    if (verticalBar != nullptr) verticalBar->Show(show);
    return true;
}

void CQZ_ControlScrollView::GetContentSize(int& width, int& height) {
    width = height = 0;
    if (content != nullptr) content->GetContentSize(width, height);
}

void CQZ_ControlScrollView::ScrollContentTo(int x, int y) {
    if (content != nullptr) content->ScrollContentTo(x, y);
}

bool CQZ_ControlScrollViewContent::SetHost(CQZ_ControlScrollView* view) {
    host = view;
    return view != nullptr && view->SetContent(this);
}

bool CQZ_ControlScrollViewContent::GetViewRect(RECT& rect) {
    RECT client{};
    GetClientBounds(client);
    rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return true;
}

void CQZ_ControlScrollViewContent::GetScrollOffset(int& x, int& y) {
    x = y = 0;
    if (host != nullptr) host->GetScrollPosition(x, y);
}

void CQZ_ControlScrollViewContent::OnLayoutChanged(bool) {}

void CQZ_ControlScrollViewContent::OnContentNotify(long, long, long) {}
