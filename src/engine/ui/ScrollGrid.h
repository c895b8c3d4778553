#pragma once
// A recycling grid inside a ScrollRect (on the same node): a number of items laid out in rows of
// `columns`, of which only those in view exist. When an index comes into view the grid asks its
// item source for a node (the source usually takes one from the grid's pool by template name and
// fills it in); when it leaves the view the node goes back to its pool, hidden, for the next index.
//
// Layout: the content is anchored to the top of the viewport and spans its width; column 0 is
// flush with the left edge and the last column with the right edge, the rest evenly spaced between
// (no spacing at the two edges); rows are itemHeight + spacing apart, from the top.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ScrollRect;

class ScrollGrid : public Component {
  public:
    // Returns the node for `index` (placed by the grid), or null to leave that cell empty.
    using ItemSource = std::function<Node*(ScrollGrid& grid, int index)>;

    void SetItemSource(ItemSource source) { mSource = std::move(source); }
    int Columns() const { return mColumns; }
    void SetColumns(int columns) { mColumns = columns < 1 ? 1 : columns; }
    float ItemWidth() const { return mItemWidth; }
    void SetItemWidth(float width) { mItemWidth = width; }
    float ItemHeight() const { return mItemHeight; }
    void SetItemHeight(float height) { mItemHeight = height; }
    float Spacing() const { return mSpacing; }
    void SetSpacing(float spacing) { mSpacing = spacing; }
    int ItemCount() const { return mCount; }
    // Sets the count and rebuilds the shown items.
    void SetItemCount(int count);

    // A node of template "Prefabs/<name>" for the item source: a pooled one if any, else a new
    // instance. Null (logged) when the template cannot be instantiated.
    Node* Spawn(const std::string& templateName);
    // Puts every shown item back and asks the source again for those in view.
    void RefreshItems();
    // Scrolls so that the item's row is at the top of the view (as far as the content allows).
    void ScrollToItem(int index);

    // The item shown for `index`, or null when that index is not in view (or its cell is empty).
    Node* ShownItem(int index) const;
    std::vector<int> ShownIndices() const;
    // Items alive in total, shown and pooled, and pooled only.
    int CreatedCount() const { return mCreated; }
    int PooledCount() const;

    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  protected:
    void Awake() override;
    void LateUpdate() override { UpdateShown(); }

  private:
    ScrollRect* Scroll() const;
    float RowHeight() const { return mItemHeight + mSpacing; }
    int Rows() const { return (mCount + mColumns - 1) / mColumns; }
    void Layout();
    void UpdateShown();
    void Place(Node& item, int index);
    void Recycle(Node* item);

    ItemSource mSource;
    int mColumns = 1;
    float mItemWidth = 100;
    float mItemHeight = 100;
    float mSpacing = 0;
    int mCount = 0;
    int mCreated = 0;
    std::map<int, Ref<Node>> mShown;
    std::map<std::string, std::vector<Ref<Node>>> mPool;
    bool mUpdating = false;
    bool mLaidOut = false;
};

}  // namespace engine
