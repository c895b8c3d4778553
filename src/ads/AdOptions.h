#pragma once
// One remote value read as a list of named options: "ad_is_open=1;rate_interval=5;redirect_url=x=y".
// Split at every ";"; each item at its first "=" (the value may hold more); items without "=" or
// with an empty name are dropped; nothing is trimmed; a repeated name takes the later value and
// keeps the place of its first occurrence.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ads {

class AdOptions {
  public:
    using Item = std::pair<std::string, std::string>;

    static AdOptions Parse(const std::string& paramStr);

    // The value under the name; nullptr when the name is absent.
    const std::string* Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    void Set(const std::string& name, const std::string& value);

    const std::vector<Item>& Items() const { return mItems; }
    int Count() const { return static_cast<int>(mItems.size()); }
    bool Empty() const { return mItems.empty(); }

  private:
    std::vector<Item> mItems;
    // Position of each name in mItems: remote text can be long, a lookup must not scan it.
    std::unordered_map<std::string, size_t> mIndex;
};

}  // namespace ads
