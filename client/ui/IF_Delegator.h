#pragma once

// A callback a window is handed so that it can tell its owner that a choice is complete: the window calls
// Invoke() once the user has chosen, and the owner then reads the choice from the window.
// Thread use: the thread of the window and its owner (the user-interface thread).
class IF_Delegator {
public:
    virtual ~IF_Delegator() = default;
    // Calls the target; does nothing when there is none.
    virtual void Invoke() = 0;
    virtual bool IsValid() const = 0;
};

// The delegator for an owner of class T: a target object and one of its parameterless member operations.
// The target must outlive every window that holds the delegator.
template <class T> class GCDelegator : public IF_Delegator {
public:
    using Operation = void (T::*)();
    GCDelegator() = default;
    GCDelegator(T* target, Operation operation) : m_target(target), m_operation(operation) {}

    void Invoke() override {
        if (IsValid()) {
            (m_target->*m_operation)();
        }
    }
    bool IsValid() const override { return m_target != nullptr && m_operation != nullptr; }

private:
    T* m_target = nullptr;
    Operation m_operation = nullptr;
};
