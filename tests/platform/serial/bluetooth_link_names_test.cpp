// The names of Bluetooth serial links, asked of a Bluetooth service of the
// test's own on a private message bus standing in for the system bus.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/serial/bluetooth_link_names.h"
#include "support/env_guard.h"

namespace {

// The out type has to agree with the tuple that ManagedObjects builds, because GDBus checks a
// reply against this description.
constexpr char kObjectManagerXml[] =
    "<node><interface name='org.freedesktop.DBus.ObjectManager'>"
    "<method name='GetManagedObjects'><arg type='a{oa{sa{sv}}}' direction='out'/></method>"
    "</interface></node>";

// Two devices: one renamed by the user, one known by its own name only.
GVariant* ManagedObjects() {
    // The nested type reads from outside in: object path, interface name, property name, value.
    // Each inner builder is ended when it is added to the next, which is why the loop starts new
    // ones for every device.
    GVariantBuilder objects;
    g_variant_builder_init(&objects, G_VARIANT_TYPE("a{oa{sa{sv}}}"));
    const struct {
        const char* path;
        const char* address;
        const char* name;
        const char* alias;
    } devices[] = {
        {"/org/bluez/hci0/dev_00_11_22_AA_BB_CC", "00:11:22:AA:BB:CC", "BT-CUT-01", "Cutter"},
        {"/org/bluez/hci0/dev_00_11_22_AA_BB_CD", "00:11:22:AA:BB:CD", "Spare cutter", nullptr},
    };
    for (const auto& device : devices) {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&properties, "{sv}", "Address", g_variant_new_string(device.address));
        g_variant_builder_add(&properties, "{sv}", "Name", g_variant_new_string(device.name));
        // The second device has no Alias property at all, rather than an empty one, so its name
        // has to come from Name.
        if (device.alias) {
            g_variant_builder_add(&properties, "{sv}", "Alias", g_variant_new_string(device.alias));
        }
        GVariantBuilder interfaces;
        g_variant_builder_init(&interfaces, G_VARIANT_TYPE("a{sa{sv}}"));
        g_variant_builder_add(&interfaces, "{sa{sv}}", "org.bluez.Device1", &properties);
        g_variant_builder_add(&objects, "{oa{sa{sv}}}", device.path, &interfaces);
    }
    // A D-Bus method returns its values as a tuple, so the single array is wrapped in one. The
    // result is a floating reference, which the reply in AnswerCall takes over.
    return g_variant_new("(a{oa{sa{sv}}})", &objects);
}

void AnswerCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                GVariant*, GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "GetManagedObjects") == 0) {
        g_dbus_method_invocation_return_value(invocation, ManagedObjects());
    }
}

// A private bus and, on it, a stand-in of the Bluetooth service answering
// on a thread of its own.
class PrivateBluetoothService {
public:
    // The order of the steps matters: the bus address is published before any client connects, the
    // object is registered before the name is claimed, and the thread that answers starts last.
    PrivateBluetoothService() {
        bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus);
        // GIO takes the address of the system bus from this variable, so a client that connects
        // afterwards reaches the private bus and not the machine's own.
        env.Set("DBUS_SYSTEM_BUS_ADDRESS", g_test_dbus_get_bus_address(bus));
        context = g_main_context_new();
        // GDBus delivers calls on an object to the context that was the thread default when the
        // object was registered. Without this push they would go to the default main context,
        // which nobody runs here.
        g_main_context_push_thread_default(context);
        connection = g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kObjectManagerXml, nullptr);
        static const GDBusInterfaceVTable table = {AnswerCall, nullptr, nullptr, {}};
        registered =
            connection && g_dbus_connection_register_object(connection, "/", node->interfaces[0],
                                                            &table, nullptr, nullptr, nullptr) > 0;
        g_dbus_node_info_unref(node);
        // Claiming the name last means that a client which finds org.bluez also finds the object
        // behind it. An error, or five seconds without a reply, gives null and leaves registered
        // false.
        GVariant* owned = connection ? g_dbus_connection_call_sync(
                                           connection, "org.freedesktop.DBus",
                                           "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "RequestName", g_variant_new("(su)", "org.bluez", 0u),
                                           nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr)
                                     : nullptr;
        registered = registered && owned;
        if (owned) g_variant_unref(owned);
        g_main_context_pop_thread_default(context);
        loop = g_main_loop_new(context, FALSE);
        // The constructor has already popped the context from its own thread. This thread pushes
        // it again for itself and runs the loop until the destructor quits it.
        thread = std::thread([this] {
            g_main_context_push_thread_default(context);
            g_main_loop_run(loop);
            g_main_context_pop_thread_default(context);
        });
    }
    // The quit is passed through the service's own context. The thread uses the loop, the context
    // and the connection, so it has to be joined before any of them is released. The bus goes
    // last, after the connection to it.
    ~PrivateBluetoothService() {
        g_main_context_invoke(
            context,
            [](gpointer data) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(data));
                return G_SOURCE_REMOVE;
            },
            loop);
        thread.join();
        if (connection) g_object_unref(connection);
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        g_test_dbus_down(bus);
        g_object_unref(bus);
    }

    // gtest's ASSERT macros cannot be used in a constructor, so the outcome is kept here for the
    // test to check.
    bool registered = false;

private:
    testing_support::EnvGuard env;
    GTestDBus* bus = nullptr;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    std::thread thread;
};

}  // namespace

TEST(BluetoothLinkNames, TheServiceNamesTheLinksRemoteDevice) {
    const PrivateBluetoothService service;
    ASSERT_TRUE(service.registered);
    // Asked for in lower case although the service reports upper case, so addresses match
    // regardless of case. The alias the user chose wins over the device's own name, BT-CUT-01.
    EXPECT_EQ(platform::BluezDeviceName("00:11:22:aa:bb:cc"), "Cutter");
    EXPECT_EQ(platform::BluezDeviceName("00:11:22:AA:BB:CD"), "Spare cutter");
    // An address that no device has, and an empty one, give an empty name.
    EXPECT_EQ(platform::BluezDeviceName("00:11:22:AA:BB:CE"), "");
    EXPECT_EQ(platform::BluezDeviceName(""), "");
    const std::vector<platform::BLUEZ_DEVICE> devices = platform::ListBluezDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "Cutter");
    EXPECT_EQ(devices[1].name, "Spare cutter");
    // The service reports no service UUIDs, so the field stays empty.
    EXPECT_EQ(devices[0].serviceUuid, "");
}

TEST(BluetoothLinkNames, WithoutTheServiceNoDeviceIsListed) {
    testing_support::EnvGuard env;
    GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus);
    // This bus is running but nobody owns org.bluez on it. Without the redirection the machine's
    // real Bluetooth devices could be listed.
    env.Set("DBUS_SYSTEM_BUS_ADDRESS", g_test_dbus_get_bus_address(bus));
    EXPECT_TRUE(platform::ListBluezDevices().empty());
    g_test_dbus_down(bus);
    g_object_unref(bus);
}

TEST(BluetoothLinkNames, ALinkTheKernelDoesNotHaveHasNoAddress) {
    // This asks the kernel of the machine the test runs on, so it relies on link number 255 being
    // unused there.
    EXPECT_EQ(platform::RfcommRemoteAddress(255), "");
}
