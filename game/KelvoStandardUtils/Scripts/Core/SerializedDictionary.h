#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace KelvoStandardUtils::Scripts::Core {

// SerializedDictionary<TKey, TValue>: a dictionary that can also be written out as two parallel
// lists, keyData and valueData, and rebuilt from them. The dictionary is the working data; the
// lists are only its stored image, refreshed by OnBeforeSerialize and read back by
// OnAfterDeserialize. Entries enumerate in the order their keys were first added, so the stored
// image and every walk over the pools are the same from run to run. Only derived dictionaries
// are made (PoolDictionary).
template <class TKey, class TValue>
class SerializedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    // Dictionary
    bool ContainsKey(const TKey& key) const { return IndexOf(key) != kNone; }
    void Add(const TKey& key, TValue value) { Set(key, std::move(value)); }
    void Set(const TKey& key, TValue value);  // adds the key, or replaces its value
    TValue& operator[](const TKey& key);      // adds a default value for a new key
    TValue* TryGetValue(const TKey& key);     // nullptr when the key is absent
    bool Remove(const TKey& key);
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // The stored image
    void OnBeforeSerialize();  // keyData and valueData become the entries, pair by pair
    // The entries become keyData[i] -> valueData[i] for every i below both lengths; a repeated
    // key keeps its later value and whatever the longer list holds beyond the shorter is ignored.
    void OnAfterDeserialize();

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

protected:
    SerializedDictionary() = default;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t IndexOf(const TKey& key) const;

    std::vector<Entry> entries_;  // first-added order; a handful of keys, so a walk beats a hash
};

template <class TKey, class TValue>
void SerializedDictionary<TKey, TValue>::Set(const TKey& key, TValue value) {
    operator[](key) = std::move(value);
}

template <class TKey, class TValue>
TValue& SerializedDictionary<TKey, TValue>::operator[](const TKey& key) {
    const std::size_t i = IndexOf(key);
    if (i != kNone) return entries_[i].second;
    entries_.emplace_back(key, TValue{});
    return entries_.back().second;
}

template <class TKey, class TValue>
TValue* SerializedDictionary<TKey, TValue>::TryGetValue(const TKey& key) {
    const std::size_t i = IndexOf(key);
    return i == kNone ? nullptr : &entries_[i].second;
}

template <class TKey, class TValue>
bool SerializedDictionary<TKey, TValue>::Remove(const TKey& key) {
    const std::size_t i = IndexOf(key);
    if (i == kNone) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

template <class TKey, class TValue>
void SerializedDictionary<TKey, TValue>::OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const Entry& entry : entries_) {
        keyData.push_back(entry.first);
        valueData.push_back(entry.second);
    }
}

template <class TKey, class TValue>
void SerializedDictionary<TKey, TValue>::OnAfterDeserialize() {
    Clear();
    for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
        Set(keyData[i], valueData[i]);
}

template <class TKey, class TValue>
std::size_t SerializedDictionary<TKey, TValue>::IndexOf(const TKey& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
    return kNone;
}

}  // namespace KelvoStandardUtils::Scripts::Core
