#pragma once
// The set operations lab's data: seven pupils (elements 0..6), the four school
// clubs they attend as four sets of pupils, the result set the task asks for (the
// union of clubs 2 and 4) and the three lines of the task. Everything is
// constant; the window only appends what ListMembers() and TaskLines give it.

#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace sets {

//! Number of pupils; the elements are the indices 0 .. PupilCount - 1.
inline constexpr int PupilCount = 7;

//! A set of pupils as a membership mask: bit i is set exactly when pupil i is a
//! member, bit 7 is always clear.
class PupilSet
{
public:
    constexpr PupilSet() = default;
    //! \throws std::out_of_range for an index outside 0..6 (a compile error in a
    //! constant).
    constexpr PupilSet(std::initializer_list<int> members)
    {
        for (const int element : members) {
            if (element < 0 || element >= PupilCount)
                throw std::out_of_range("pupil index outside 0..6");
            m_mask = static_cast<std::uint8_t>(m_mask | (1u << element));
        }
    }

    //! The set of every pupil.
    static constexpr PupilSet all() { return fromMask(0x7f); }

    constexpr std::uint8_t mask() const { return m_mask; }
    //! \returns false for any index outside 0..6.
    constexpr bool contains(int element) const
    {
        return element >= 0 && element < PupilCount && (m_mask >> element & 1u) != 0;
    }

    friend constexpr PupilSet operator|(PupilSet a, PupilSet b)
    {
        return fromMask(static_cast<std::uint8_t>(a.m_mask | b.m_mask));
    }
    friend constexpr bool operator==(PupilSet, PupilSet) = default;

private:
    static constexpr PupilSet fromMask(std::uint8_t mask)
    {
        PupilSet set;
        set.m_mask = static_cast<std::uint8_t>(mask & 0x7f);
        return set;
    }

    std::uint8_t m_mask = 0;
};

//! The pupils' names, by element index.
inline constexpr std::array<QStringView, PupilCount> Pupils{
    u"Тарас Гнатюк",   u"Олійник Богдан", u"Савчук Ірина",   u"Ковтун Ярема",
    u"Бойко Назар",    u"Лисенко Марта",  u"Гордієнко Юрій",
};

// The clubs, each written out on its own: clubs 1 and 3 happen to have the same
// members and club 4 lies inside club 2, but none is made from another.
inline constexpr PupilSet InformaticsClub{0, 3, 4, 6};
inline constexpr PupilSet MathematicsClub{1, 2, 5};
inline constexpr PupilSet BiologyClub{0, 3, 4, 6};
inline constexpr PupilSet ChemistryClub{1, 5};

//! The clubs by their numbers 1..4, as the task counts them.
struct ClubSetTable {
    //! \throws std::out_of_range for a club number outside 1..4.
    constexpr PupilSet operator[](int club) const
    {
        switch (club) {
        case 1: return InformaticsClub;
        case 2: return MathematicsClub;
        case 3: return BiologyClub;
        case 4: return ChemistryClub;
        }
        throw std::out_of_range("club number outside 1..4");
    }
    static constexpr int size() { return 4; }
};
inline constexpr ClubSetTable ClubSets{};

//! The union of club 4 and club 2, formed anew on every call.
constexpr PupilSet ResultSet()
{
    return ClubSets[4] | ClubSets[2];
}

//! One line per member, the bare name, in ascending pupil index; none for the
//! empty set.
QStringList ListMembers(PupilSet set);

//! The task text, one entry per line of the task box.
inline constexpr std::array<QStringView, 3> TaskLines{
    u"У класі є 7 учнів, які входять до чотирьох гуртків їхньої школи.",
    u"Побудувати чотири множини(мова англійська), які складаються з різних комбінацій "
    u"елементів цього списку.",
    u"Вивести на екран назви обєктів, які входять тільки до другої і четвертої множин.",
};

} // namespace sets
