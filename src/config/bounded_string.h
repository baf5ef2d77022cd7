#pragma once
// A string with a declared maximum length: whatever is assigned or appended beyond the maximum
// is cut off, so no text of the door's record or file ever passes its limit.

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

template <std::size_t N> class TBoundedString {
public:
    static constexpr std::size_t MaxLength = N;

    TBoundedString() = default;
    TBoundedString(std::string_view Text) : Text_(Cut(Text)) {}
    TBoundedString(const char *Text) : TBoundedString(std::string_view(Text)) {}
    TBoundedString(const std::string &Text) : TBoundedString(std::string_view(Text)) {}

    // Through a copy, which is safe when Text lies in this string itself.
    TBoundedString &operator=(std::string_view Text) {
        Text_ = std::string(Cut(Text));
        return *this;
    }
    TBoundedString &operator=(const char *Text) { return *this = std::string_view(Text); }
    TBoundedString &operator=(const std::string &Text) { return *this = std::string_view(Text); }

    TBoundedString &operator+=(std::string_view More) {
        Text_.append(More.substr(0, N - Text_.size()));
        return *this;
    }
    TBoundedString &operator+=(char C) {
        if (Text_.size() < N)
            Text_.push_back(C);
        return *this;
    }

    friend TBoundedString operator+(TBoundedString Left, std::string_view Right) {
        Left += Right;
        return Left;
    }

    std::string_view View() const { return Text_; }
    const std::string &Str() const { return Text_; }
    operator std::string_view() const { return Text_; }

    std::size_t size() const { return Text_.size(); }
    bool empty() const { return Text_.empty(); }
    char operator[](std::size_t I) const { return Text_[I]; }
    // Changes one character in place; the length stays.
    void Set(std::size_t I, char C) { Text_[I] = C; }
    void clear() { Text_.clear(); }

    // Exact overloads for every kind of text, so that no comparison needs a conversion that
    // could make it ambiguous.
    friend bool operator==(const TBoundedString &A, const TBoundedString &B) {
        return A.Text_ == B.Text_;
    }
    friend bool operator==(const TBoundedString &A, std::string_view B) { return A.View() == B; }
    friend bool operator==(const TBoundedString &A, const std::string &B) { return A.Text_ == B; }
    friend bool operator==(const TBoundedString &A, const char *B) { return A.View() == B; }
    friend std::ostream &operator<<(std::ostream &Out, const TBoundedString &S) {
        return Out << S.View();
    }

private:
    static std::string_view Cut(std::string_view Text) { return Text.substr(0, N); }

    std::string Text_;
};

// The texts of the door's record and the lines of its file hold at most 255 characters.
using TString255 = TBoundedString<255>;
