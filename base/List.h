// A singly linked list of non-owning pointers with one built-in cursor.
// The list owns its nodes, never its values; values are compared by identity.
// There is one cursor per list: any scan (reset, then next until null)
// restarts every other walk of the same list. pop_front, remove and clear leave
// the cursor alone, so removing the value next() just returned is safe, and a
// value appended before the cursor runs off the end is still returned.
#pragma once

namespace morv {

template <class T>
class List {
public:
    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { clear(); }

    void append(T* value) {
        Node* node = new Node{nullptr, value};
        if (tail_) tail_->next = node;
        else head_ = node;
        tail_ = node;
    }

    void prepend(T* value) {
        Node* node = new Node{head_, value};
        head_ = node;
        if (!tail_) tail_ = node;
    }

    // Links value before (after == false) or behind (after == true) the first
    // node holding ref; a ref not in the list, or an empty list, appends.
    void insert(T* value, const T* ref, bool after) {
        Node* prev = nullptr;
        Node* at = head_;
        while (at && at->value != ref) {
            prev = at;
            at = at->next;
        }
        if (!at) {
            append(value);
            return;
        }
        if (after) {
            at->next = new Node{at->next, value};
            if (tail_ == at) tail_ = at->next;
        } else if (!prev) {
            prepend(value);
        } else {
            prev->next = new Node{at, value};
        }
    }

    T* pop_front() {
        if (!head_) return nullptr;
        Node* node = head_;
        head_ = node->next;
        if (!head_) tail_ = nullptr;
        if (cursor_ == node) cursor_ = nullptr;
        T* value = node->value;
        delete node;
        return value;
    }

    T* remove(const T* value) {
        Node* prev = nullptr;
        Node* at = head_;
        while (at && at->value != value) {
            prev = at;
            at = at->next;
        }
        if (!at) return nullptr;
        if (!prev) return pop_front();
        prev->next = at->next;
        if (tail_ == at) tail_ = prev;
        if (cursor_ == at) cursor_ = nullptr;
        T* found = at->value;
        delete at;
        return found;
    }

    void clear() {
        while (head_) {
            Node* node = head_;
            head_ = node->next;
            delete node;
        }
        tail_ = cursor_ = nullptr;
    }

    void reset() { cursor_ = head_; }

    T* next() {
        if (!cursor_) return nullptr;
        Node* node = cursor_;
        cursor_ = node->next;
        return node->value;
    }

    T* last() const { return tail_ ? tail_->value : nullptr; }
    T* first() const { return head_ ? head_->value : nullptr; }
    bool empty() const { return head_ == nullptr; }

    int size() const {
        int count = 0;
        for (Node* at = head_; at; at = at->next) ++count;
        return count;
    }

    // Cursor-free traversal for code that must not disturb a walk in progress.
    template <class F>
    void for_each(F&& visit) const {
        for (Node* at = head_; at; at = at->next) visit(at->value);
    }

private:
    struct Node {
        Node* next;
        T* value;
    };
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* cursor_ = nullptr;
};

}  // namespace morv
