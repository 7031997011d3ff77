// A node that owns its value and its subtrees.
#pragma once

#include <memory>

namespace QB {

template <class Value>
struct QBBinaryTreeNode {
    using Slot = std::unique_ptr<QBBinaryTreeNode>;

    std::unique_ptr<Value> value;
    Slot left;
    Slot right;

    explicit QBBinaryTreeNode(std::unique_ptr<Value> value = {}, Slot left = {}, Slot right = {})
        : value(std::move(value)), left(std::move(left)), right(std::move(right))
    {}

    ~QBBinaryTreeNode()
    {
        destroy(std::move(left));
        destroy(std::move(right));
    }

private:
    /// Rotates the tree into a list as it goes, so that no depth exhausts the stack.
    static void destroy(Slot node)
    {
        while (node) {
            if (Slot pivot = std::move(node->left)) {
                node->left = std::move(pivot->right);
                pivot->right = std::move(node);
                node = std::move(pivot);
            } else {
                node = std::move(node->right);
            }
        }
    }
};

} // namespace QB
