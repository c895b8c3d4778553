/*
 * Shows a long list as a grid while holding nodes only for the rows that overlap the viewport.
 * UpdateShown turns the scroll offset into a range of indices, recycles the items outside it and
 * asks mSource for the missing ones; a source can get its nodes from Spawn, which prefers pooled
 * nodes to new ones. Layout must size the content before that range is worked out, and
 * RefreshItems forces both steps to run again.
 */
#include "engine/ui/ScrollGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Templates.h"

namespace engine {

ScrollRect* ScrollGrid::Scroll() const {
    return GetComponent<ScrollRect>();
}

void ScrollGrid::Awake() {
    if (!Scroll()) Log::Errorf("ScrollGrid ", GetNode()->Path(), ": needs a ScrollRect on the same node");
}

void ScrollGrid::SetItemCount(int count) {
    mCount = std::max(0, count);
    RefreshItems();
}

void ScrollGrid::Layout() {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    mLaidOut = true;
    // Stretched along the parent's top edge with the pivot at the top, the content grows downwards
    // as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // No gap follows the last row, so one spacing comes off: 3 rows with a row height of 110, of
    // which 10 is spacing, give 320.
    float height = Rows() > 0 ? Rows() * RowHeight() - mSpacing : 0;
    content->SetSizeDelta({0, height});
    // Keep the scroll offset, but within the new content.
    scroll->SetScrollOffset(scroll->ScrollOffset());
}

// Needs a ScrollRect with content, which UpdateShown has checked before it calls this.
void ScrollGrid::Place(Node& item, int index) {
    ScrollRect* scroll = Scroll();
    float width = scroll->Content()->RectSize().x;
    int row = index / mColumns, column = index % mColumns;
    // Spare width is shared between the columns: a width of 340 with three items of 100 leaves 40,
    // so each of the two gaps is 20. One column has no gap, which also avoids dividing by zero,
    // and a width too small for the items gives 0.
    float gap = mColumns > 1 ? std::max(0.0f, (width - mColumns * mItemWidth) / (mColumns - 1)) : 0;
    // The cell's top-left corner, relative to the content's top-left corner.
    Vec2 cell{column * (mItemWidth + gap), -row * RowHeight()};
    Vec2 pivot = item.Pivot();
    item.SetAnchors({0, 1}, {0, 1});
    // The anchored position places the pivot, not the corner: a 100 x 80 item with a centred pivot
    // moves 50 right and 40 down from the cell's corner.
    item.SetAnchoredPosition({cell.x + pivot.x * mItemWidth, cell.y - (1 - pivot.y) * mItemHeight});
}

Node* ScrollGrid::Spawn(const std::string& templateName) {
    ScrollRect* scroll = Scroll();
    Node* content = scroll ? scroll->Content() : nullptr;
    if (!content) {
        Log::Errorf("ScrollGrid ", GetNode()->Path(), ": no content to put ", templateName, " items in");
        return nullptr;
    }
    std::string key = "Prefabs/" + templateName;
    auto& pool = mPool[key];
    // A pooled node may have been destroyed in the meantime, so empty references are thrown away
    // until a live one turns up.
    while (!pool.empty()) {
        Ref<Node> ref = pool.back();
        pool.pop_back();
        if (Node* item = ref.Get()) {
            item->SetActive(true);
            return item;
        }
    }
    Node* item = Templates::Instance().Instantiate(key, content);
    if (item) ++mCreated;
    return item;
}

// The node is hidden, not destroyed. Spawn finds it again only if its template name equals the key
// Spawn builds, prefix included.
void ScrollGrid::Recycle(Node* item) {
    if (!item) return;
    item->SetActive(false);
    std::string key = item->TemplateName();
    if (key.empty()) key = "(unnamed)";
    mPool[key].emplace_back(item);
}

int ScrollGrid::PooledCount() const {
    int n = 0;
    for (auto& [key, list] : mPool) {
        for (auto& ref : list) n += ref ? 1 : 0;
    }
    return n;
}

// Everything shown goes to the pool first, so the source can reuse those nodes straight away. If
// the grid is inactive, UpdateShown returns early and the layout stays pending for a later call.
void ScrollGrid::RefreshItems() {
    for (auto& [index, ref] : mShown) Recycle(ref.Get());
    mShown.clear();
    mLaidOut = false;
    UpdateShown();
}

void ScrollGrid::UpdateShown() {
    ScrollRect* scroll = Scroll();
    if (!scroll || !scroll->Content() || mUpdating || !GetNode()->ActiveInHierarchy()) return;
    if (!mLaidOut) Layout();
    mUpdating = true;  // an item source that scrolls must not re-enter
    float top = scroll->ScrollOffset().y;
    float viewHeight = scroll->Viewport()->RectSize().y;
    // These defaults describe an empty range: lastIndex becomes -1, so all shown items are
    // recycled and none are requested.
    int first = 0, last = -1;
    if (mCount > 0 && RowHeight() > 0) {
        // Rows whose extent [r * rowHeight, r * rowHeight + itemHeight] overlaps [top, top + view).
        first = std::max(0, static_cast<int>(std::floor((top - mItemHeight) / RowHeight())) + 1);
        // With row height 110, item height 100, top 250 and a view of 300, first is floor(150 /
        // 110) + 1 = 2 and last is ceil(550 / 110) - 1 = 4. Row 5 starts exactly at the lower
        // edge, 550, and is left out.
        last = std::min(Rows() - 1, static_cast<int>(std::ceil((top + viewHeight) / RowHeight())) - 1);
    }
    int firstIndex = first * mColumns, lastIndex = std::min(mCount - 1, (last + 1) * mColumns - 1);
    // Recycling runs before the source is asked, so nodes that scroll out can serve the rows that
    // scroll in. Entries whose node is gone are dropped too, and their index is requested again
    // below.
    for (auto it = mShown.begin(); it != mShown.end();) {
        if (it->first < firstIndex || it->first > lastIndex || !it->second) {
            Recycle(it->second.Get());
            it = mShown.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = firstIndex; index <= lastIndex; ++index) {
        if (mShown.count(index)) continue;
        Node* item = mSource ? mSource(*this, index) : nullptr;
        // An index without a node is not recorded, so the next update asks for it again.
        if (!item) continue;
        if (item->Parent() != scroll->Content()) item->SetParent(scroll->Content());
        Place(*item, index);
        mShown[index] = item;
    }
    mUpdating = false;
}

void ScrollGrid::ScrollToItem(int index) {
    ScrollRect* scroll = Scroll();
    if (!scroll) return;
    // An empty list clamps to index 0 instead of giving clamp an upper bound below its lower one.
    index = std::clamp(index, 0, std::max(0, mCount - 1));
    Vec2 offset = scroll->ScrollOffset();
    // Integer division finds the row: index 7 in 3 columns is row 2, whose top edge becomes the
    // offset.
    offset.y = (index / mColumns) * RowHeight();
    scroll->StopMovement();
    scroll->SetScrollOffset(offset);
    UpdateShown();
}

// Returns null both for an index that is not shown and for one whose node no longer exists.
Node* ScrollGrid::ShownItem(int index) const {
    auto it = mShown.find(index);
    return it == mShown.end() ? nullptr : it->second.Get();
}

std::vector<int> ScrollGrid::ShownIndices() const {
    std::vector<int> out;
    for (auto& [index, ref] : mShown) {
        if (ref) out.push_back(index);
    }
    return out;
}

void ScrollGrid::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    int columns = mColumns;
    if (reader.Read(fields, "columns", columns)) SetColumns(columns);
    reader.Read(fields, "itemWidth", mItemWidth);
    reader.Read(fields, "itemHeight", mItemHeight);
    reader.Read(fields, "spacing", mSpacing);
}

}  // namespace engine
