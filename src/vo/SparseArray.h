#pragma once
// A per-level number array that may have holes, like the saved progress arrays:
// an entry that was never written reads as absent, not as 0.
#include <cstddef>
#include <optional>
#include <vector>

class SparseArray {
public:
    bool has(std::size_t i) const { return i < items_.size() && items_[i].has_value(); }
    std::optional<double> at(std::size_t i) const { return i < items_.size() ? items_[i] : std::nullopt; }
    double get(std::size_t i, double fallback = 0) const { return at(i).value_or(fallback); }
    void set(std::size_t i, double v) {
        if (i >= items_.size()) items_.resize(i + 1);
        items_[i] = v;
    }
    void erase(std::size_t i) {
        if (i < items_.size()) items_[i].reset();
    }
    // One past the highest index ever written (a script array's length).
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

private:
    std::vector<std::optional<double>> items_;
};
