#pragma once

#include "forms/basic.h"
#include "forms/errors.h"

#include <functional>
#include <map>
#include <memory>

namespace forms {

// Controls of one name told apart by a 16-bit index; a click on any of them runs the array's one handler
// with the member's index.
template <class T> class ControlArray {
public:
    T& add(Integer index) {
        auto& slot = m_members[index];
        slot = std::make_unique<T>();
        return *slot;
    }

    T& operator[](Integer index) const {
        const auto it = m_members.find(index);
        if (it == m_members.end())
            raise(err::ArrayElementMissing);
        return *it->second;
    }

    void onClick(const std::function<void(Integer)>& handler) {
        for (auto& [index, member] : m_members)
            member->onClick([handler, index = index] { handler(index); });
    }

private:
    std::map<Integer, std::unique_ptr<T>> m_members;
};

} // namespace forms
