#pragma once

#include "base/actionregistry.h"
#include "base/actiontable.h"
#include "fakeframe.h"
#include "testground.h"

#include <QAction>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

// What the callback given to build() may change: the area's Inputs, else its Ground.
template <typename T>
struct FeatureParts
{
    using type = Ground;
};
template <typename T>
    requires requires { typename T::Inputs; }
struct FeatureParts<T>
{
    using type = typename T::Inputs;
};

// One area by itself, as the program builds it, over TestGround and a FakeFrame: the table holds
// the area's rows and then the extra rows of other areas a test binds itself, the area is bound to
// a bare registry and attached to the frame. Before build() a test may change the ground; the
// callback given to build() changes the area's Inputs (or, for an area without them, its Ground)
// to put in a fake. The frame is made of widgets, so only the tests that link the windows use it:
//   FeatureFixture<ToolbarFeature> f;
//   f.build([&](ToolbarFeature::Inputs &in) { in.history = &history; });
//   f.trigger("viewtls1");
template <typename T>
struct FeatureFixture
{
    static constexpr bool HasInputs = requires { typename T::Inputs; };
    // What the test's callback may change before the area is made.
    using Parts = typename FeatureParts<T>::type;
    using Adjust = std::function<void(Parts &)>;

    TestGround g;
    // A language of the test's own, made after it wrote its settings; null: the ground's.
    Language *language = nullptr;
    FakeFrame frame;
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;
    std::unique_ptr<T> feature;

    // Makes the area, binds it and attaches it; extraRows go into the table after the area's.
    void build(const Adjust &adjust = {},
               std::initializer_list<std::span<const Action::Row>> extraRows = {})
    {
        table.add(T::rows());
        for (std::span<const Action::Row> rows : extraRows)
            table.add(rows);
        actions = std::make_unique<ActionRegistry>(table);
        const Ground ground = g.ground(language ? *language : g.language);
        Parts parts = [&ground] {
            if constexpr (HasInputs)
                return T::Inputs::from(ground);
            else
                return ground;
        }();
        if (adjust)
            adjust(parts);
        feature = std::make_unique<T>(std::move(parts));
        feature->bind(*actions);
        feature->attach(frame);
    }

    T &operator*() const { return *feature; }
    T *operator->() const { return feature.get(); }
    QAction *action(const char *name) const { return actions->action(QString::fromLatin1(name)); }
    bool trigger(const char *name) { return actions->trigger(QString::fromLatin1(name)); }
};
