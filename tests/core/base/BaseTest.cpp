/*
 * Small building blocks are tested here, mostly for lifetime: values, weak references, instance
 * ids, event listeners and notification observers. Several tests destroy or replace an object in
 * the middle of the operation that uses it. The expected strings record which callbacks ran and in
 * what order.
 */
#include "core/base/NotificationCenter.h"
#include "core/base/QBEventTrigger.h"
#include "core/base/WeakRef.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>

namespace QB {
namespace {

TEST(Variant, AnswersOnlyForItsOwnType)
{
    QBVariant value("text");
    const QBVariant copy = value;
    EXPECT_EQ(value.intValue(), 0);

    // Cleaning empties the text but keeps the type; the copy taken before keeps its own "text".
    value.cleanUpValue();
    EXPECT_EQ(value.valueType(), QBVariant::String);
    EXPECT_EQ(value.stringValue(), "");

    value.setIntValue(7);
    EXPECT_EQ(value.valueType(), 2);
    EXPECT_EQ(value.stringValue(), "");
    EXPECT_EQ(value.pointerValue(), nullptr);
    EXPECT_EQ(copy.stringValue(), "text");
    EXPECT_TRUE(QBVariant().isNull());
}

TEST(WeakRef, IsNotFooledByANewObjectAtTheSameAddress)
{
    std::optional<Instance> place(std::in_place);
    const WeakRef<Instance> reference = &*place;
    EXPECT_EQ(reference.get(), &*place);

    // The optional builds the new Instance in the same storage, so a comparison of addresses alone
    // would take it for the old one.
    place.emplace();
    EXPECT_EQ(reference.get(), nullptr);
    EXPECT_TRUE(reference.expired());
    // A reference that never pointed at anything does not count as expired.
    EXPECT_FALSE(WeakRef<Instance>().expired());
}

TEST(InstanceIdPool, KeepsAnIdAliveWhileItIsChecked)
{
    const auto id = QBInstanceIdPool::requestNewInstanceExistId();
    // Declared outside the callback because the future of std::async waits in its destructor;
    // inside, it would wait for a thread that the callback itself holds up.
    std::future<void> freeing;
    QBInstanceIdPool::checkInstanceExist(id, [&](bool exists) {
        EXPECT_TRUE(exists);
        freeing = std::async(std::launch::async, QBInstanceIdPool::freeInstanceExistId, id);
        // The timeout shows that the other thread cannot free the id until the callback returns.
        EXPECT_EQ(freeing.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    });
    freeing.get();
    QBInstanceIdPool::checkInstanceExist(id, [](bool exists) { EXPECT_FALSE(exists); });
}

TEST(EventTrigger, SkipsAListenerThatDiesDuringTheEvent)
{
    QBEventTrigger<int> trigger;
    const QBEventListener first;
    auto second = std::make_unique<QBEventListener>();
    std::string heard;
    // The second listener dies before its turn in trigger(1), so "dead" is not heard, while the
    // third still adds "1" and then "2".
    trigger.addListener([&](int) { second.reset(); }, &first);
    trigger.addListener([&](int) { heard += "dead"; }, second.get());
    trigger.addListener([&](int number) { heard += std::to_string(number); }, &first);
    trigger.trigger(1);
    trigger.trigger(2);
    EXPECT_EQ(heard, "12");
}

TEST(NotificationCenter, FiltersByNameAndSender)
{
    NotificationCenter center;
    // Both senders hold 0, so they can be told apart only by address.
    const int mine = 0;
    const int other = 0;
    std::string heard;
    const Subscription one =
        center.addObserver("n", &mine, [&](auto& note) { heard += note.value("k").stringValue(); });
    const Subscription any = center.addObserver("n", nullptr, [&](auto&) { heard += "*"; });
    center.post("n", &mine, {{{"k", "a"}}});
    center.post("n", &other, {{{"k", "b"}}});
    center.post("m", &mine, {{{"k", "c"}}});
    EXPECT_EQ(heard, "a**");
}

TEST(NotificationCenter, ObserversMayComeAndGoDuringAPost)
{
    NotificationCenter center;
    std::string heard;
    Subscription first;
    Subscription second;
    Subscription late;
    first = center.addObserver("n", nullptr, [&](auto&) {
        // The observer drops its own subscription while it runs and goes on using its captures, so
        // the center must keep the function alive until it returns.
        first = {};
        second = {};
        // Both observers are gone by now, so this nested post reaches no one; otherwise it would
        // recurse or add to the text. The late observer hears the next post, not the one under
        // way.
        center.post("n", nullptr);
        late = center.addObserver("n", nullptr, [&](auto&) { heard += "late"; });
        heard += "first ";
    });
    second = center.addObserver("n", nullptr, [&](auto&) { heard += "second "; });
    center.post("n", nullptr);
    EXPECT_EQ(heard, "first ");
    center.post("n", nullptr);
    EXPECT_EQ(heard, "first late");
}

} // namespace
} // namespace QB
