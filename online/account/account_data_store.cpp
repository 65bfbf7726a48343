#include "online/account/account_data_store.h"

bool CQZ_MivoAccountDataStore::SetHostValue(std::string_view value) {
    if (value.empty()) return false;
    hostValue_ = std::string(value);
    return true;
}

bool CQZ_MivoAccountDataStore::Load(const void* bytes, std::size_t size) {
    data_.reset();
    if (bytes == nullptr) return false;
    data_ = ParseAccountData(std::string_view(static_cast<const char*>(bytes), size));
    return data_.has_value();
}

void CQZ_MivoAccountDataStore::Reset() {
    data_.reset();
}

RSA_PUBLIC_KEY CQZ_MivoAccountDataStore::GetUploadKey() const {
    RSA_PUBLIC_KEY key;
    if (data_) {
        key.modulus = data_->keyModulus;
        key.exponent = data_->keyExponent;
    }
    return key;
}
