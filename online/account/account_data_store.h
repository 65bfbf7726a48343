#pragma once
// The account data of a sign-in: what the requests need of the signed-in
// user (the user number, the user id and the upload key). It accepts the
// host value first and loads the data the sign-in reply carries
// (online_protocol.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/codecs/crypto.h"
#include "online/account/online_protocol.h"

class CQZ_MivoAccountDataStore {
public:
    // False (and nothing kept) for an empty value.
    bool SetHostValue(std::string_view value);
    // False, and the store empty, when the data does not parse.
    bool Load(const void* bytes, std::size_t size);
    void Reset();

    bool IsLoaded() const { return data_.has_value(); }
    std::uint32_t GetUserNumber() const { return data_ ? data_->userNumber : 0; }
    std::string GetUserId() const { return data_ ? data_->userId : std::string(); }
    RSA_PUBLIC_KEY GetUploadKey() const;
    const std::string& GetHostValue() const { return hostValue_; }

private:
    std::string hostValue_;
    std::optional<ONLINE_ACCOUNT_DATA> data_;
};
