/*
 * Builds a tween from an animation's settings when it is first needed and drives it forwards,
 * backwards or back to its start. Start and end values of all properties share one four-float
 * colour type, and the chosen property decides how many of the floats count. Playing, rewinding
 * and completing go through Prepared, which reuses the live tween or makes a paused one. Changing
 * a setting through most setters drops the tween, so the next play builds it from the new values;
 * speed is passed to the live tween instead. The tween's end and rewind callbacks lead to the
 * component's events.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/core/LifeCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateReader.h"

namespace engine {

namespace {

struct Named {
    const char* name;
    Ease ease;
};
// Names must match exactly, case included; LoadFields reports one that is not in this table.
constexpr Named EASES[] = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
};

struct PropertyName {
    const char* name;
    TweenAnimation::Property property;
};
// A new property needs an entry here, a case in Prepared for its setter and one in readValue for
// its value's form.
constexpr PropertyName PROPERTIES[] = {
    {"localPosition", TweenAnimation::Property::LocalPosition},
    {"anchoredPosition", TweenAnimation::Property::AnchoredPosition},
    {"scale", TweenAnimation::Property::Scale},
    {"rotation", TweenAnimation::Property::Rotation},
    {"alpha", TweenAnimation::Property::Alpha},
    {"color", TweenAnimation::Property::Color},
    {"fill", TweenAnimation::Property::Fill},
};

// r, g and b hold x, y and z; the fourth float is dropped.
Vec3 AsVec3(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

TweenAnimation* TweenAnimation::Find(const Node& node, const std::string& id) {
    // Several animations may share a node, so the first with this id in component order is
    // returned. An empty id finds the first animation that was given none.
    for (auto& c : node.Components()) {
        auto* anim = dynamic_cast<TweenAnimation*>(c.get());
        if (anim && anim->mId == id) return anim;
    }
    return nullptr;
}

void TweenAnimation::Reset() {
    // Once killed, the tween is no longer used; the next Prepared builds one from the current
    // settings.
    if (mTween) mTween->Kill();
    mTween.reset();
}

namespace {
// The tween for one value, and how to show its start value before the tween has begun.
template <class T, class Set>
TweenPtr MakeValue(Owner& owner, T from, T to, double duration, Set set, std::function<void()>& applyFrom) {
    // Captures copies, as the function outlives this call. It uses the same setter as the tween,
    // so both show a value the same way.
    applyFrom = [set, from] { set(from); };
    return Tweens::Value<T>(owner, from, to, duration, set);
}
}  // namespace

Tween& TweenAnimation::Prepared() {
    // A finished tween is still active because auto-kill is off below, so it can be played again
    // without a rebuild.
    if (mTween && mTween->IsActive()) return *mTween;
    // The tween belongs to this component's owner, not to the target. The target may go first, so
    // the setters hold a Ref and do nothing once it is empty.
    Ref<Node> target(TargetNode());
    Owner& owner = GetOwner();
    std::function<void()>& applyFrom = mApplyFrom;
    switch (mProperty) {
        case Property::LocalPosition:
            mTween = MakeValue<Vec3>(
                owner, AsVec3(mFrom), AsVec3(mTo), mDuration,
                [target](const Vec3& v) {
                    if (Node* n = target.Get()) n->SetLocalPosition(v);
                },
                applyFrom);
            break;
        case Property::AnchoredPosition:
            // Only the first two floats count here: r is x and g is y.
            mTween = MakeValue<Vec2>(
                owner, Vec2{mFrom.r, mFrom.g}, Vec2{mTo.r, mTo.g}, mDuration,
                [target](const Vec2& v) {
                    if (Node* n = target.Get()) n->SetAnchoredPosition(v);
                },
                applyFrom);
            break;
        case Property::Scale:
            mTween = MakeValue<Vec3>(
                owner, AsVec3(mFrom), AsVec3(mTo), mDuration,
                [target](const Vec3& v) {
                    if (Node* n = target.Get()) n->SetLocalScale(v);
                },
                applyFrom);
            break;
        case Property::Rotation:
            // A single number is kept in r, here the angle in degrees.
            mTween = MakeValue<float>(
                owner, mFrom.r, mTo.r, mDuration,
                [target](const float& v) {
                    if (Node* n = target.Get()) n->SetLocalRotation(v);
                },
                applyFrom);
            break;
        case Property::Alpha: {
            // The components are looked up once per build, so one added to the target later is not
            // seen until the tween is rebuilt.
            Ref<Graphic> graphic(target ? target->GetComponent<Graphic>() : nullptr);
            Ref<CanvasGroup> group(target ? target->GetComponent<CanvasGroup>() : nullptr);
            // This only logs. The tween is still built, so its time runs and its events fire
            // although nothing visible changes.
            if (!graphic && !group) {
                Log::Errorf("TweenAnimation ", GetNode()->Path(),
                            ": alpha needs a graphic or canvas group on ",
                            target ? target->Path() : "(no target)");
            }
            mTween = MakeValue<float>(
                owner, mFrom.r, mTo.r, mDuration,
                [graphic, group](const float& v) {
                    // With both present only the graphic is changed; the canvas group's alpha
                    // stays as it is.
                    if (Graphic* g = graphic.Get()) {
                        g->SetAlpha(v);
                    } else if (CanvasGroup* cg = group.Get()) {
                        cg->SetAlpha(v);
                    }
                },
                applyFrom);
            break;
        }
        case Property::Color: {
            Ref<Graphic> graphic(target ? target->GetComponent<Graphic>() : nullptr);
            if (!graphic) Log::Errorf("TweenAnimation ", GetNode()->Path(), ": color needs a graphic");
            // Color is the one property that uses all four floats, so it animates alpha as well.
            mTween = MakeValue<engine::Color>(
                owner, mFrom, mTo, mDuration,
                [graphic](const engine::Color& v) {
                    if (Graphic* g = graphic.Get()) g->SetColor(v);
                },
                applyFrom);
            break;
        }
        case Property::Fill: {
            Ref<Image> image(target ? target->GetComponent<Image>() : nullptr);
            if (!image) Log::Errorf("TweenAnimation ", GetNode()->Path(), ": fill needs an image");
            mTween = MakeValue<float>(
                owner, mFrom.r, mTo.r, mDuration,
                [image](const float& v) {
                    if (Image* i = image.Get()) i->SetFillAmount(v);
                },
                applyFrom);
            break;
        }
    }
    // The callbacks are kept by the tween, so they reach the component through a Ref and do
    // nothing if it is gone.
    Ref<TweenAnimation> self(this);
    // Auto-kill is off so that a finished animation can be rewound or played backwards. The
    // callbacks are attached whether or not anyone listens, so the life check is left to Notify,
    // which makes it only when there are listeners.
    mTween->SetDelay(mDelay)
        .SetEase(mEase)
        .SetLoops(mLoops, mLoopType)
        .SetAutoKill(false)
        .SetSnapping(mSnap)
        .SetIgnoreTimeScale(mIgnoreTimeScale)
        .SetTimeScale(mSpeed)
        .SetOwnCallbacksChecked(false)
        .OnComplete([self] {
            // The event is read when it fires, so listeners added after the build are heard
            // without a new tween.
            if (TweenAnimation* a = self.Get()) a->Notify(a->mOnCompleted, "completion");
        })
        .OnRewind([self] {
            if (TweenAnimation* a = self.Get()) a->Notify(a->mOnRewound, "rewind");
        });
    // Building must not start playback: Rewind and Complete also come through here, and the caller
    // decides what happens next.
    mTween->Pause();
    return *mTween;
}

void TweenAnimation::Notify(const UiEvent<>& event, const char* what) {
    // An event nobody listens to cannot run code on a dying node, so it does not trip the check.
    if (event.ListenerCount() > 0 && GetNode()->IsDestroying() && LifeCheck::Enabled())
        LifeCheck::Trip(std::string("the ") + what + " of animation " + GetNode()->Path());
    event.Invoke();
}

void TweenAnimation::PlayForward() {
    Prepared().PlayForward();
}
void TweenAnimation::PlayBackwards() {
    Prepared().PlayBackwards();
}
void TweenAnimation::Rewind() {
    // Prepared must come first: if it builds a new tween, it also replaces mApplyFrom, which then
    // shows the current start value and not an older one.
    Prepared().Rewind();
    // A tween that never began shows nothing on rewind; a prepared animation shows its start.
    if (mApplyFrom) mApplyFrom();
}
void TweenAnimation::Restart() {
    // Rewind puts the start value on screen at once. With a delay of 0.5 seconds the target shows
    // it during the wait, not whatever it showed before.
    Rewind();
    Prepared().Restart();
}
void TweenAnimation::Complete() {
    Prepared().Complete();
}
void TweenAnimation::Pause() {
    // Unlike the other controls this builds nothing, since without a tween there is nothing to
    // pause.
    if (mTween) mTween->Pause();
}

Node* TweenAnimation::TargetNode() {
    if (!mResolved) {
        // Set before the lookup, so a path that finds nothing is logged once and not on later
        // calls.
        mResolved = true;
        if (!mTargetPath.empty()) {
            mTarget = GetNode()->Find(mTargetPath);
            if (!mTarget) {
                Log::Errorf("TweenAnimation ", GetNode()->Path(), ": no target at \"", mTargetPath, "\"");
            }
        }
    }
    // With no target set or found, the animation works on its own node.
    return mTarget ? mTarget.Get() : GetNode();
}

void TweenAnimation::Awake() {
    // Looks the path up early, so a wrong one is logged even if the animation is never played.
    TargetNode();
}

void TweenAnimation::Start() {
    if (mAutoPlay) PlayForward();
}

void TweenAnimation::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    using nlohmann::json;
    reader.Read(fields, "id", mId);
    reader.Read(fields, "target", mTargetPath);
    std::string property;
    // Must be read before "from" and "to", whose form readValue picks by mProperty.
    if (reader.Read(fields, "property", property)) {
        bool known = false;
        for (const PropertyName& p : PROPERTIES) {
            if (property == p.name) {
                mProperty = p.property;
                known = true;
            }
        }
        if (!known) reader.Error("unknown animated property \"" + property + "\"");
    }
    // from / to by the property's type
    auto readValue = [&](const char* key, engine::Color& out) {
        // A missing key keeps the present value; by default that is 0 for "from" and 1 for "to" in
        // the first three floats.
        if (!fields.contains(key)) return;
        switch (mProperty) {
            case Property::Rotation:
            case Property::Alpha:
            case Property::Fill: {
                float f = out.r;
                // A "from" of 0.25 becomes {0.25, 0.25, 0.25, 1}, of which Prepared uses only r.
                if (reader.Read(fields, key, f)) out = {f, f, f, 1};
                break;
            }
            case Property::AnchoredPosition: {
                Vec2 v{out.r, out.g};
                // [10, -20] becomes {10, -20, 0, 1}; Prepared takes x and y back from r and g.
                if (reader.Read(fields, key, v)) out = {v.x, v.y, 0, 1};
                break;
            }
            case Property::LocalPosition:
            case Property::Scale: {
                // The starting vector is neutral for the property, 1 for scale and 0 for position,
                // and stands for any component that Read leaves untouched.
                Vec3 v{mProperty == Property::Scale ? 1.0f : 0.0f, mProperty == Property::Scale ? 1.0f : 0.0f,
                       mProperty == Property::Scale ? 1.0f : 0.0f};
                if (reader.Read(fields, key, v)) out = {v.x, v.y, v.z, 1};
                break;
            }
            case Property::Color:
                reader.Read(fields, key, out);
                break;
        }
    };
    readValue("from", mFrom);
    readValue("to", mTo);
    reader.Read(fields, "duration", mDuration);
    reader.Read(fields, "delay", mDelay);
    reader.Read(fields, "loops", mLoops);
    std::string loopType;
    if (reader.Read(fields, "loopType", loopType)) {
        if (loopType == "restart")
            mLoopType = LoopType::Restart;
        else if (loopType == "yoyo")
            mLoopType = LoopType::Yoyo;
        else
            reader.Error("loopType must be \"restart\" or \"yoyo\"");
    }
    reader.Read(fields, "autoPlay", mAutoPlay);
    reader.Read(fields, "snap", mSnap);
    reader.Read(fields, "ignoreTimeScale", mIgnoreTimeScale);

    // An ease comes in three forms: a name, a list of points or a list of keys with tangents.
    // Without the key, mEase stays as it is.
    if (auto it = fields.find("ease"); it != fields.end()) {
        if (it->is_string()) {
            bool known = false;
            for (const Named& n : EASES) {
                if (*it == n.name) {
                    mEase = n.ease;
                    known = true;
                }
            }
            if (!known) reader.Error("unknown ease \"" + it->get<std::string>() + "\"");
        } else if (it->is_object() && it->contains("points") && (*it)["points"].is_array()) {
            std::vector<std::pair<double, double>> points;
            bool ok = true;
            for (const json& p : (*it)["points"]) {
                Vec2 v;
                // A bare number is refused even where ParseVec2 accepts it, because each point
                // needs its own time and value.
                if (!reader.ParseVec2(p, v) || p.is_number()) ok = false;
                points.emplace_back(v.x, v.y);
            }
            // One bad pair rejects the whole curve and leaves mEase unchanged, as does a list of
            // fewer than two points.
            if (ok && points.size() >= 2) {
                mEase = EaseCurve::Linear(points);
            } else {
                reader.Error("ease \"points\" must be two or more [time, value] pairs");
            }
        } else if (it->is_object() && it->contains("keys") && (*it)["keys"].is_array()) {
            std::vector<Keyframe> keys;
            bool ok = true;
            for (const json& k : (*it)["keys"]) {
                // The order of the tests matters: a const json object may not be indexed with a
                // key it lacks, so contains() comes before the type checks.
                if (!k.is_object() || !k.contains("time") || !k.contains("value") || !k["time"].is_number() ||
                    !k["value"].is_number()) {
                    ok = false;
                    continue;
                }
                // A tangent left out counts as 0, which makes the curve flat on that side of the
                // key.
                keys.push_back({k["time"].get<double>(), k["value"].get<double>(), k.value("inTangent", 0.0),
                                k.value("outTangent", 0.0)});
            }
            if (ok && keys.size() >= 2) {
                mEase = EaseCurve(std::move(keys));
            } else {
                reader.Error("ease \"keys\" must be two or more {time, value, inTangent, outTangent}");
            }
        } else {
            reader.Error("\"ease\" must be a name, {\"points\": [...]} or {\"keys\": [...]}");
        }
    }
}

}  // namespace engine
