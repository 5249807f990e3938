/*
 * Checks that OrderedList keeps insertion order, destroys removed elements at the right moment and
 * can be changed while a sweep is running. Each Item can hold its own list entry, so a visitor can
 * remove the very item it was handed, and its destructor reports to the fixture's released vector.
 * The tests compare the order of visits, the ids left in the list and the ids released.
 */
#include "blobs/ordered_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pigmora {
namespace {

// An element that records its visits and tells when it is released.
struct Item {
  Item(int itemId, std::vector<int>* releasedIds) : id(itemId), released(releasedIds) {}
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;
  int id;
  std::vector<int>* released;
  // Set by AppendItems once Append has returned. An Item appended by hand keeps the default and
  // must not be removed through it.
  OrderedList<Item>::Entry entry;
  bool alive = true;
  ~Item() {
    alive = false;
    released->push_back(id);
  }
};

class OrderedListTest : public ::testing::Test {
 protected:
  void AppendItems(int count) {
    for (int id = 0; id < count; ++id) {
      auto item = std::make_unique<Item>(id, &released);
      Item* raw = item.get();
      raw->entry = list.Append(std::move(item));
    }
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    list.ForEach([&](const Item& item) { ids.push_back(item.id); });
    return ids;
  }
  // Uses Sweep because ForEach hands out const items only. An absent id gives null, so ask only
  // for ids still in the list.
  Item* Find(int id) {
    Item* found = nullptr;
    list.Sweep([&](Item& item) {
      if (item.id == id) found = &item;
    });
    return found;
  }

  // Declared before list so that it outlives it: items still listed at teardown push their ids
  // here.
  std::vector<int> released;
  OrderedList<Item> list;
};

TEST_F(OrderedListTest, AppendsInOrderAndCounts) {
  AppendItems(3);
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.Size(), 3u);
}

TEST_F(OrderedListTest, RemovesAnyEntryInPlaceAndReleasesIt) {
  AppendItems(4);
  // Removes the head, then the middle of 1, 2, 3, then the tail.
  list.Remove(Find(0)->entry);
  list.Remove(Find(2)->entry);
  list.Remove(Find(3)->entry);
  EXPECT_EQ(Ids(), (std::vector<int>{1}));
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(released, (std::vector<int>{0, 2, 3}));
  AppendItems(1);  // appending after removing the tail links correctly
  EXPECT_EQ(Ids(), (std::vector<int>{1, 0}));
}

TEST_F(OrderedListTest, SweepVisitsEachOnceWhenTheVisitedEntryRemovesItself) {
  for (int removed = 0; removed < 4; ++removed) {
    list.Clear();
    // Must follow list.Clear(), because the items destroyed there report their ids here too.
    released.clear();
    AppendItems(4);
    std::vector<int> visits;
    list.Sweep([&](Item& item) {
      visits.push_back(item.id);
      if (item.id == removed) {
        list.Remove(item.entry);
        // Still valid until its visit returns.
        EXPECT_TRUE(item.alive);
        EXPECT_TRUE(released.empty());
      }
    });
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 3})) << "removing " << removed;
    EXPECT_EQ(released, (std::vector<int>{removed}));
    EXPECT_EQ(list.Size(), 3u);
  }
}

TEST_F(OrderedListTest, SweepWhereEveryEntryRemovesItselfEmptiesTheList) {
  AppendItems(5);
  std::vector<int> visits;
  list.Sweep([&](Item& item) {
    visits.push_back(item.id);
    list.Remove(item.entry);
  });
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(released.size(), 5u);
}

TEST_F(OrderedListTest, SweepSkipsEntriesRemovedBeforeTheirTurnAndNotThoseAppended) {
  AppendItems(3);
  Item* last = nullptr;
  list.ForEach([&](const Item& item) {
    if (item.id == 2) last = const_cast<Item*>(&item);
  });
  std::vector<int> visits;
  list.Sweep([&](Item& item) {
    visits.push_back(item.id);
    if (item.id == 0) {
      // Item 2 leaves while item 0 is being visited, so the sweep goes from 1 to the end; item 9
      // joins the list but waits for a later sweep.
      list.Remove(last->entry);
      auto extra = std::make_unique<Item>(9, &released);
      list.Append(std::move(extra));
    }
  });
  EXPECT_EQ(visits, (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 9}));
}

}  // namespace
}  // namespace pigmora
