/*
 * Exercises the event bus: announcing puts an event in a queue, and each world step takes one
 * event out and calls the handlers subscribed to its type at that moment. Listeners are components
 * that write a label, plus any text payload, into a list owned by the fixture, so the tests read
 * the order and number of deliveries from that list. Subscribing, announcing and stepping in
 * different orders shows when handlers are looked up and how they are matched.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/event/Handler.h"
#include "platform/object/Object.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::EventManager;
using Kivo::EventType;
using platform::Any;
using Lines = std::vector<std::string>;

// Writes what it heard into a list the test owns, so destroyed listeners still leave their record.
struct Listener : platform::Behaviour {
    // Must be set before the first delivery; the fixture's listener() does so.
    Lines* heard = nullptr;
    std::string label;

    void OnEvent(const Any& data) {
        std::string line = label;
        // The pointer form of any_cast gives null instead of throwing when the payload is empty or
        // of another type, and then just the label is written.
        if (const auto* text = std::any_cast<std::string>(&data)) line += " " + *text;
        heard->push_back(line);
    }
    // Stops listening from inside a delivery, which frees the type's chain while it is raised.
    void OnEventOnce(const Any& data) {
        OnEvent(data);
        // A newly bound handler removes the earlier one, because removal matches by target and
        // method, not by handler object.
        EventManager::Instance()->Unsubscribe(EventType::CoinAmountChanged,
                                              platform::bind(this, &Listener::OnEventOnce));
    }
    // Binds anew on each call, which matters for Subscribe: two results for one listener are
    // separate registrations.
    EventManager::Handler Handler() { return platform::bind(this, &Listener::OnEvent); }
};

class EventManagerTest : public core_test::CoreTest {
protected:
    Listener* listener(const std::string& label) {
        auto* l = platform::Object::create(label)->addComponent<Listener>();
        l->heard = &heard;
        l->label = label;
        return l;
    }

    EventManager& bus = *EventManager::Instance();
    Lines heard;
};

TEST_F(EventManagerTest, OneQueuedEventIsDeliveredPerFrameInAnnouncementOrder) {
    bus.Subscribe(EventType::CoinAmountChanged, listener("hud")->Handler());
    bus.Annouce(EventType::CoinAmountChanged, std::string("first"));
    bus.Annouce(EventType::CoinAmountChanged, std::string("second"));
    bus.Annouce(EventType::CoinAmountChanged, std::string("third"));
    EXPECT_TRUE(heard.empty()) << "announcing only queues";

    world.step();
    EXPECT_EQ(heard, (Lines{"hud first"}));
    world.step();
    world.step();
    EXPECT_EQ(heard, (Lines{"hud first", "hud second", "hud third"}));
    world.step();
    EXPECT_EQ(heard.size(), 3u);
}

// The first step uses up the event although nobody listens, so the subscriber that comes later has
// nothing left to hear.
TEST_F(EventManagerTest, AnEventWithoutHandlersIsDroppedWhenItsTurnComes) {
    bus.Annouce(EventType::ConfigsLoaded, {});
    world.step();
    bus.Subscribe(EventType::ConfigsLoaded, listener("late")->Handler());
    world.step();
    EXPECT_TRUE(heard.empty());
}

// Handlers are looked up at delivery, not when the event is announced.
TEST_F(EventManagerTest, AHandlerAddedBeforeDeliveryHearsAnEarlierAnnouncement) {
    bus.Annouce(EventType::VipChanged, {});
    bus.Subscribe(EventType::VipChanged, listener("settings")->Handler());
    world.step();
    EXPECT_EQ(heard, (Lines{"settings"}));
}

TEST_F(EventManagerTest, HandlersOfOtherTypesHearNothing) {
    bus.Subscribe(EventType::VipChanged, listener("settings")->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_TRUE(heard.empty());
}

// Registering one handler object twice has no further effect, so a single delivery is heard.
TEST_F(EventManagerTest, TheSameHandlerObjectIsRegisteredOnce) {
    const EventManager::Handler handler = listener("shop")->Handler();
    bus.Subscribe(EventType::CoinAmountChanged, handler);
    bus.Subscribe(EventType::CoinAmountChanged, handler);
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"shop"}));
}

// Here each Subscribe gets its own handler object, so both are kept and one event is heard twice.
// Each Unsubscribe takes away one of them: two, then one, then none.
TEST_F(EventManagerTest, HandlersMadeAnewForOneTargetAreAddedAgainAndRemovedOneAtATime) {
    Listener* shop = listener("shop");
    bus.Subscribe(EventType::CoinAmountChanged, shop->Handler());
    bus.Subscribe(EventType::CoinAmountChanged, shop->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"shop", "shop"}));

    heard.clear();
    bus.Unsubscribe(EventType::CoinAmountChanged, shop->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"shop"}));

    heard.clear();
    bus.Unsubscribe(EventType::CoinAmountChanged, shop->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrder) {
    bus.Subscribe(EventType::CoinAmountChanged, listener("hud")->Handler());
    bus.Subscribe(EventType::CoinAmountChanged, listener("shop")->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"hud", "shop"}));
}

// Covers two misses: a type nobody listens to, and a type whose one handler belongs to another
// listener. The handler of "shop" must survive both.
TEST_F(EventManagerTest, UnsubscribingWhereNothingListensDoesNothing) {
    Listener* shop = listener("shop");
    bus.Unsubscribe(EventType::NewItem, shop->Handler());
    bus.Subscribe(EventType::CoinAmountChanged, shop->Handler());
    bus.Unsubscribe(EventType::CoinAmountChanged, listener("other")->Handler());
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"shop"}));
}

TEST_F(EventManagerTest, TheLastHandlerMayUnsubscribeDuringItsDelivery) {
    Listener* once = listener("once");
    bus.Subscribe(EventType::CoinAmountChanged, platform::bind(once, &Listener::OnEventOnce));
    bus.Annouce(EventType::CoinAmountChanged, {});
    // The second event comes up after the handler has removed itself, so it finds no handlers and
    // the list stays at one entry.
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    world.step();
    EXPECT_EQ(heard, (Lines{"once"}));
}

TEST_F(EventManagerTest, AHandlerOfADestroyedListenerIsSkipped) {
    Listener* gone = listener("gone");
    bus.Subscribe(EventType::CoinAmountChanged, gone->Handler());
    bus.Subscribe(EventType::CoinAmountChanged, listener("kept")->Handler());
    platform::destroy(&gone->object());
    // Lets the destruction take effect before the event is announced. The subscription of "gone"
    // is never removed by hand, so delivery has to pass over it and still reach "kept".
    world.step();
    bus.Annouce(EventType::CoinAmountChanged, {});
    world.step();
    EXPECT_EQ(heard, (Lines{"kept"}));
}

TEST_F(EventManagerTest, ATypeOutsideTheTableIsRefusedWithAnError) {
    // The count, 15, is one past the last valid type, as types run from 0 to 14. Subscribe,
    // Unsubscribe and Annouce each log the error once, which makes three.
    const auto outside = static_cast<EventType>(Kivo::kEventTypeCount);
    bus.Subscribe(outside, listener("x")->Handler());
    bus.Unsubscribe(outside, listener("y")->Handler());
    bus.Annouce(outside, {});
    world.step();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "no event type 15"), 3);
}

}  // namespace
