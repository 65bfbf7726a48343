// What the account service sends: account data, store-order messages (with
// the payload enciphered under a fixed user id, so the XML behind it is
// reached) and the short order lines of an item.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/account/online_account.h"
#include "online/account/online_protocol.h"
#include "online/download/download_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static CQZ_MivoOnlineAccount account(0);
    static const bool loaded = [] {
        ONLINE_ACCOUNT_DATA fixed;
        fixed.userNumber = 1;
        fixed.userId = "fuzz";
        const std::string bytes = FormatAccountData(fixed);
        return account.GetDataStore().Load(bytes.data(), bytes.size());
    }();
    (void)loaded;
    switch (data[0] % 4) {
    case 0:
        ParseAccountData(text);
        break;
    case 1: {
        CQZ_MivoDownloadManager manager(&account, nullptr);
        manager.LoadOrder(text.data(), text.size());
        break;
    }
    case 2: {
        // The message framed and enciphered as the service does: the XML
        // reader and the item attributes get the input.
        const std::string message = EncipherOrder(text, "fuzz");
        CQZ_MivoDownloadManager manager(&account, nullptr);
        manager.LoadOrder(message.data(), message.size());
        break;
    }
    default: {
        CQZ_MivoDownloadManagerItem item;
        item.ParseText(std::string(text));
        break;
    }
    }
    return 0;
}
