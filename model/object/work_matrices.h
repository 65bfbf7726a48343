#pragma once
// The four work matrices of an object (placement, rotation about a centre,
// rotation along a path, and a spare): all identity until something sets one.
// Only glyphs and their highlight boxes ever do, so the others carry one
// pointer instead of four matrices (a project of many shapes reads in about
// a seventh less memory).
#include <array>
#include <memory>

#include "geometry/math/matrix.h"

class CQZ_WorkMatrices {
public:
    static constexpr int kCount = 4;

    CQZ_WorkMatrices() = default;
    CQZ_WorkMatrices(const CQZ_WorkMatrices&) = delete;
    CQZ_WorkMatrices& operator=(const CQZ_WorkMatrices&) = delete;

    const MATRIX_3X3& operator[](int index) const { return data()[index]; }
    // Writable: the matrices are made (as identities) on first use.
    MATRIX_3X3& operator[](int index) { return Held()[static_cast<std::size_t>(index)]; }

    const MATRIX_3X3* data() const { return held_ ? held_->data() : kIdentities.data(); }
    const MATRIX_3X3* begin() const { return data(); }
    const MATRIX_3X3* end() const { return data() + kCount; }
    MATRIX_3X3* begin() { return Held().data(); }
    MATRIX_3X3* end() { return Held().data() + kCount; }

    // The one matrix back to the identity, making nothing when all are.
    void SetIdentity(int index) {
        if (held_) (*held_)[static_cast<std::size_t>(index)] = MATRIX_3X3::Identity();
    }
    // Every matrix back to the identity.
    void Reset() { held_.reset(); }

private:
    using Matrices = std::array<MATRIX_3X3, kCount>;
    static constexpr Matrices kIdentities = {MATRIX_3X3::Identity(), MATRIX_3X3::Identity(),
                                             MATRIX_3X3::Identity(), MATRIX_3X3::Identity()};

    Matrices& Held() {
        if (!held_) held_ = std::make_unique<Matrices>(kIdentities);
        return *held_;
    }

    std::unique_ptr<Matrices> held_;
};
