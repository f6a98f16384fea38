// Look-ups: by type, name and tag across the loaded scenes, and through a hierarchy.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace nw {
namespace {

class Lookups : public test::EngineTest {};

struct Thing : Behaviour {
    int n = 0;
};
struct Other : Behaviour {};
struct Special : Thing {};
struct Rare final : Thing {};

// An interface beside the component hierarchy, as some behaviours implement.
struct Steerable {
    virtual ~Steerable() = default;
    virtual int lane() const = 0;
};
struct Steered : Behaviour, Steerable {
    int lane() const override { return 3; }
};

Thing& thing(GameObject& o, int n) {
    Thing& t = o.addComponent<Thing>();
    t.n = n;
    return t;
}

TEST_F(Lookups, FindObjectOfTypeTakesTheFirstActiveEnabledInCreationOrder) {
    GameObject& kept = make("kept");
    dontDestroyOnLoad(kept);
    build([](Scene& s) {
        GameObject& inactive = s.create("inactive");
        inactive.setActive(false);
        thing(inactive, 1);
        thing(s.create("disabled"), 2).setEnabled(false);
        thing(s.create("third"), 3);
        thing(s.create("fourth"), 4);
    });
    ASSERT_NE(findObjectOfType<Thing>(), nullptr);
    EXPECT_EQ(findObjectOfType<Thing>()->n, 3);
    std::vector<int> all;
    for (Thing* t : findObjectsOfType<Thing>()) all.push_back(t->n);
    EXPECT_EQ(all, (std::vector<int>{3, 4}));

    // The persistent scene counts too, in creation order: kept was made first.
    thing(kept, 0);
    EXPECT_EQ(findObjectOfType<Thing>()->n, 3) << "but its component was added last";
    GameObject::find("third")->getComponent<Thing>()->setEnabled(false);
    EXPECT_EQ(findObjectOfType<Thing>()->n, 4);
    GameObject::find("fourth")->setActive(false);
    EXPECT_EQ(findObjectOfType<Thing>()->n, 0);
    kept.setActive(false);
    EXPECT_EQ(findObjectOfType<Thing>(), nullptr);
    EXPECT_EQ(findObjectOfType<Other>(), nullptr);
    // Transforms are components that are always enabled.
    EXPECT_NE(findObjectOfType<Transform>(), nullptr);
}

TEST_F(Lookups, ABaseTypeFindsEveryKindDerivedFromItInCreationOrder) {
    build([](Scene& s) {
        s.create("a").addComponent<Special>().n = 1;
        s.create("b").addComponent<Other>();
        thing(s.create("c"), 2);
        s.create("d").addComponent<Rare>().n = 3;
        s.create("e").addComponent<Special>().n = 4;
    });
    auto numbers = [] {
        std::vector<int> out;
        for (Thing* t : findObjectsOfType<Thing>()) out.push_back(t->n);
        return out;
    };
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(findObjectsOfType<Special>().size(), 2u);

    // The first of its kind gone, the next in creation order is found, whatever its kind;
    // a kind with none left alive is skipped, and comes back with a new one.
    destroy(*GameObject::find("a"));
    destroy(*GameObject::find("d"));
    step();
    EXPECT_EQ(findObjectOfType<Thing>()->n, 2);
    EXPECT_EQ(numbers(), (std::vector<int>{2, 4}));
    EXPECT_EQ(findObjectOfType<Rare>(), nullptr);
    make("f").addComponent<Rare>().n = 5;
    EXPECT_EQ(numbers(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(findObjectOfType<Rare>()->n, 5);
}

TEST_F(Lookups, FindByNameAndTagSeeOnlyActiveObjects) {
    GameObject& p = make("Parent");
    GameObject& first = make("Twin", &p);
    GameObject& second = make("Twin");
    first.setTag("Player");
    second.setTag("Player");
    GameObject& untagged = make("Plain");
    EXPECT_EQ(untagged.tag(), "Untagged");
    EXPECT_TRUE(untagged.compareTag("Untagged"));

    EXPECT_EQ(GameObject::find("Twin"), &first);
    EXPECT_EQ(GameObject::findWithTag("Player"), &first);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Player"),
              (std::vector<GameObject*>{&first, &second}));
    p.setActive(false);  // hides its child
    EXPECT_EQ(GameObject::find("Twin"), &second);
    EXPECT_EQ(GameObject::findWithTag("Player"), &second);
    EXPECT_EQ(GameObject::find("Parent"), nullptr);
    EXPECT_EQ(scene().findAny("Parent"), &p) << "the scene's own look-up sees inactive ones";
    second.setActive(false);
    EXPECT_EQ(GameObject::find("Twin"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Player").empty());
    EXPECT_EQ(GameObject::find("Nobody"), nullptr);
}

TEST_F(Lookups, ComponentsInChildrenAreDepthFirstAndSkipInactiveUnlessAsked) {
    // root
    //   c1 (inactive) : Thing 1
    //   c2
    //     g : Thing 2, Thing 3
    //   c3 : Thing 4, Other
    GameObject& root = make("root");
    GameObject& c1 = make("c1", &root);
    GameObject& c2 = make("c2", &root);
    GameObject& g = make("g", &c2);
    GameObject& c3 = make("c3", &root);
    thing(c1, 1);
    thing(g, 2);
    thing(g, 3);
    thing(c3, 4);
    c3.addComponent<Other>();
    c1.setActive(false);

    auto ns = [](const std::vector<Thing*>& ts) {
        std::vector<int> out;
        for (Thing* t : ts) out.push_back(t->n);
        return out;
    };
    ASSERT_NE(root.getComponentInChildren<Thing>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Thing>()->n, 2);
    EXPECT_EQ(root.getComponentInChildren<Thing>(true)->n, 1);
    EXPECT_EQ(ns(root.getComponentsInChildren<Thing>()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ns(root.getComponentsInChildren<Thing>(true)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c1.getComponentInChildren<Thing>(), nullptr) << "itself inactive";
    EXPECT_EQ(c1.getComponentInChildren<Thing>(true)->n, 1);
    EXPECT_EQ(root.getComponent<Thing>(), nullptr) << "only the object itself";
    EXPECT_EQ(g.getComponents<Thing>().size(), 2u);

    // Upwards: the object itself first, then its ancestors.
    Thing& top = thing(root, 9);
    EXPECT_EQ(g.getComponentInParent<Thing>()->n, 2);
    EXPECT_EQ(c2.getComponentInParent<Thing>(), &top);
    EXPECT_EQ(g.getComponentInParent<Other>(), nullptr);
    // A component asks on behalf of its object.
    EXPECT_EQ(top.getComponentInChildren<Other>(), c3.getComponent<Other>());
}

// Type tests are remembered per concrete type: asking again, or about another object of the
// same types, must give what a cast gives, for bases, finals and side interfaces alike.
TEST_F(Lookups, ComponentTypeTestsAnswerAsACastDoesEveryTime) {
    GameObject& a = make("a");
    Special& special = a.addComponent<Special>();
    Steered& steered = a.addComponent<Steered>();
    GameObject& b = make("b");
    Rare& rare = b.addComponent<Rare>();
    Other& other = b.addComponent<Other>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a.getComponent<Thing>(), &special);
        EXPECT_EQ(a.getComponent<Special>(), &special);
        EXPECT_EQ(a.getComponent<Rare>(), nullptr);
        EXPECT_EQ(a.getComponent<Steerable>(), static_cast<Steerable*>(&steered));
        EXPECT_EQ(a.getComponent<Steerable>()->lane(), 3);
        EXPECT_EQ(a.getComponent<Other>(), nullptr);
        EXPECT_EQ(a.getComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(b.getComponent<Thing>(), &rare);
        EXPECT_EQ(b.getComponent<Special>(), nullptr);
        EXPECT_EQ(b.getComponent<Steerable>(), nullptr);
        EXPECT_EQ(b.getComponent<Other>(), &other);
        EXPECT_EQ(b.getComponent<Transform>(), &b.transform());
        EXPECT_EQ(b.getComponents<Component>().size(), 3u);  // with its transform
    }
}

}  // namespace
}  // namespace nw
