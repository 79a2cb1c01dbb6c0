#pragma once
// The suspending notification's operation: suspension may go on once every deferral taken from
// it has completed. Used on the UI thread only.

namespace platform {

class SuspendingOperation {
public:
    class Deferral {
    public:
        explicit Deferral(SuspendingOperation* operation) noexcept : _operation(operation) {}
        // Completing twice counts once.
        void Complete() noexcept {
            if (_operation) --_operation->_outstanding;
            _operation = nullptr;
        }

    private:
        SuspendingOperation* _operation;
    };

    Deferral GetDeferral() noexcept {
        ++_outstanding;
        return Deferral(this);
    }
    bool IsComplete() const noexcept { return _outstanding == 0; }

private:
    int _outstanding = 0;
};

}  // namespace platform
