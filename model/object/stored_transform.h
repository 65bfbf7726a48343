#pragma once
// An object's transform: the identity until another matrix is stored. Most
// objects keep the identity (their shown positions are their stored ones),
// so they carry one pointer instead of a matrix. A read gives the matrix;
// storing the identity again frees the record.
#include <cstring>
#include <memory>

#include "geometry/math/matrix.h"

class CQZ_StoredTransform {
public:
    CQZ_StoredTransform() = default;
    CQZ_StoredTransform(const CQZ_StoredTransform&) = delete;
    CQZ_StoredTransform& operator=(const CQZ_StoredTransform& other) { return *this = other.Get(); }

    // The identity, bit for bit, keeps no record.
    CQZ_StoredTransform& operator=(const MATRIX_3X3& matrix) {
        if (std::memcmp(&matrix, &kIdentity, sizeof(MATRIX_3X3)) == 0) {
            held_.reset();
        } else if (held_) {
            *held_ = matrix;
        } else {
            held_ = std::make_unique<MATRIX_3X3>(matrix);
        }
        return *this;
    }

    const MATRIX_3X3& Get() const { return held_ ? *held_ : kIdentity; }
    operator const MATRIX_3X3&() const { return Get(); }

    // Writable in place: the record is made (as the identity) on first use.
    MATRIX_3X3& Edit() {
        if (!held_) held_ = std::make_unique<MATRIX_3X3>(kIdentity);
        return *held_;
    }
    // The matrix's own changes, each M := M x (the other matrix).
    void Multiply(const MATRIX_3X3& n) { Edit().Multiply(n); }
    void Translate(double tx, double ty) { Edit().Translate(tx, ty); }
    void Scale(double sx, double sy) { Edit().Scale(sx, sy); }
    void Rotate(double angleDegrees) { Edit().Rotate(angleDegrees); }

    // Whether a matrix other than the identity is held.
    bool HoldsRecord() const { return held_ != nullptr; }

private:
    static constexpr MATRIX_3X3 kIdentity = MATRIX_3X3::Identity();
    std::unique_ptr<MATRIX_3X3> held_;
};
