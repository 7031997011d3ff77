// Random choices that a seed repeats.
#pragma once

#include <functional>
#include <initializer_list>
#include <random>

namespace QB::Testing {

class Dice {
public:
    struct Option {
        int weight;
        std::function<void()> run;
    };

    explicit Dice(unsigned seed) : _random(seed) {}

    /// From 0 to `count` - 1; 0 when `count` is not positive.
    int below(std::ptrdiff_t count) { return count > 0 ? static_cast<int>(_random() % count) : 0; }
    bool oneIn(int count) { return below(count) == 0; }

    /// The list must not be empty.
    template <class List>
    auto anyOf(const List& list)
    {
        return *std::next(std::begin(list), below(std::ssize(list)));
    }

    void runOneOf(std::initializer_list<Option> options)
    {
        int total = 0;
        for (const Option& option : options)
            total += option.weight;
        int roll = below(total);
        for (const Option& option : options) {
            if ((roll -= option.weight) < 0)
                return option.run();
        }
    }

private:
    std::mt19937 _random;
};

} // namespace QB::Testing
