#pragma once
// The door from UI texts to the localization table. The platform's localization service installs
// its lookup; until then a term reads as itself, so untranslated screens still show something.
#include <functional>
#include <string>

#include "engine/core/Singleton.h"

namespace engine {

class Terms : public Singleton<Terms> {
  public:
    using Lookup = std::function<std::string(const std::string& term)>;

    void SetLookup(Lookup lookup) { mLookup = std::move(lookup); }
    std::string Translate(const std::string& term) const { return mLookup ? mLookup(term) : term; }

  private:
    Lookup mLookup;
};

}  // namespace engine
