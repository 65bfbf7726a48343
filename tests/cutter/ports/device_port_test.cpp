/*
 * Checks how device ports are written to and read from XML, shown as text, judged as set, kept in
 * a list and copied, and how port settings reach a terminal. The round trip runs from MakePort
 * through WritePorts into a temporary file, whose text goes back through ReadPorts and is compared
 * field by field. Most tests walk a table of cases, with a trace naming the case that failed. The
 * last one applies settings to a pseudo-terminal and reads the terminal state back, so it needs no
 * serial hardware.
 */
#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cutter/ports/device_port.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

DEVICE_PORT MakePort(std::int32_t kind, std::int32_t number, const char16_t* path = u"",
                     const char16_t* name = u"") {
    DEVICE_PORT port;
    // Runs before the assignments, so fields without a parameter here, such as bluetoothAddress,
    // hold what InitDevicePort gives them.
    InitDevicePort(port);
    port.kind = kind;
    port.number = number;
    port.path.Assign(path);
    port.name.Assign(name);
    return port;
}

// Writes the ports as devport elements into one file of the folder.
std::filesystem::path WritePorts(const TempDir& dir, const std::vector<DEVICE_PORT>& ports) {
    const std::filesystem::path file = dir / "ports.xml";
    CQZ_XmlWriter writer;
    // Non-fatal checks, because gtest's ASSERT macros work only in functions that return void.
    EXPECT_TRUE(writer.Open(PathOf(file), nullptr, true));
    for (const DEVICE_PORT& port : ports) WriteDevicePortXml(port, writer);
    // The writer is closed before the path is handed back, so a caller reads the file only once
    // writing has ended.
    EXPECT_TRUE(writer.Close());
    return file;
}

// Reads every devport element of a document, each into a port that starts
// as `start`.
std::vector<DEVICE_PORT> ReadPorts(const std::string& xml, const DEVICE_PORT& start) {
    std::vector<DEVICE_PORT> ports;
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    // Text that can't be parsed, or has no root, gives an empty vector. Callers therefore assert
    // the size before they index.
    if (!reader.OpenMemory(xml.data(), xml.size()) || !reader.GetRootElement(root)) return ports;
    XML_CHILD_LIST list;
    root.GetChildList(list);
    for (std::uint32_t i = 0; i < list.count; ++i) {
        CQZ_XmlElement child;
        list.GetChild(i, child);
        // A new copy for each element, so an attribute that is absent falls back to `start` and
        // not to what the previous element held.
        DEVICE_PORT port = start;
        ReadDevicePortXml(port, child);
        ports.push_back(port);
    }
    return ports;
}

}  // namespace

TEST(DevicePortXml, ElementsRoundTripAndPassXmllint) {
    const TempDir dir;
    // The names carry quotes, a newline, a tab, markup characters, an apostrophe and accented
    // letters, and one number is negative, so escaping and sign both have to survive the trip.
    const std::vector<DEVICE_PORT> ports = {
        MakePort(DEVICE_PORT_AIRPRINT, 0, u"", u"Studio \"A\"\nsecond line"),
        MakePort(DEVICE_PORT_TCP, 9100, u"192.168.1.20", u"tab\there & <there>"),
        MakePort(DEVICE_PORT_FILE, 1),
        MakePort(DEVICE_PORT_PRINT_SERVER, 631, u"10.0.0.7", u"it's"),
        MakePort(DEVICE_PORT_SERIAL, -3, u"", u"\u00e9t\u00e9"),
    };
    const std::filesystem::path file = WritePorts(dir, ports);
    const std::string xml = testing_support::readFile(file);

    // The path is quoted for the shell, and stderr is joined to stdout. The test needs xmllint
    // installed: the shell's status is also nonzero when the command is not found.
    const std::string lint = "xmllint --noout '" + file.string() + "' 2>&1";
    EXPECT_EQ(std::system(lint.c_str()), 0) << xml;

    // The newline has to be written as a character reference. A raw one inside an attribute is
    // normalised to a space by an XML parser, and the name would come back changed.
    EXPECT_NE(xml.find("<devport t=\"airprint\" p=\"0\" path=\"\" "
                       "n=\"Studio &quot;A&quot;&#x0a;second line\" />\n"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<devport t=\"tcp\" p=\"9100\" path=\"192.168.1.20\""), std::string::npos);
    EXPECT_NE(xml.find("<devport t=\"file\" p=\"1\""), std::string::npos);
    // Kind 10 has no word of its own.
    EXPECT_NE(xml.find("<devport t=\"usb\" p=\"631\""), std::string::npos);

    // No written port has the number 99, so a number that was not read would show. The start's
    // path and name are empty, which lets ports with empty texts compare equal.
    const std::vector<DEVICE_PORT> back = ReadPorts(xml, MakePort(DEVICE_PORT_SERIAL, 99));
    ASSERT_EQ(back.size(), ports.size());
    for (std::size_t i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(i);
        // The print server port was written with the word "usb", so its own kind can't be
        // recovered and it returns as a USB port.
        const std::int32_t kind =
            ports[i].kind == DEVICE_PORT_PRINT_SERVER ? DEVICE_PORT_USB : ports[i].kind;
        EXPECT_EQ(back[i].kind, kind);
        EXPECT_EQ(back[i].number, ports[i].number);
        // Empty texts leave the start's; the others come back whole.
        EXPECT_EQ(back[i].path.ToWString(), ports[i].path.ToWString());
        EXPECT_EQ(back[i].name.ToWString(), ports[i].name.ToWString());
    }
}

// Kind and number are read independently. "Serial" with a capital is no known word, so the kind
// stays parallel while "0x10" still gives 16. A leading 0 means octal, so "010" is 8; "abc" and an
// empty number give 0, and 99999999999 stops at 2147483647. Only an absent number keeps the
// start's 5.
TEST(DevicePortXml, ReadingTakesExactWordsAndCPrefixedNumbers) {
    struct Case {
        const char* element;
        std::int32_t kind;
        std::int32_t number;
        const char16_t* path;
        const char16_t* name;
    };
    // Each read starts from a parallel port 5 with path "p0" and name "n0".
    const Case cases[] = {
        {"<devport t=\"Serial\" p=\"0x10\"/>", DEVICE_PORT_PARALLEL, 16, u"p0", u"n0"},
        {"<devport t=\"serial\" p=\"010\"/>", DEVICE_PORT_SERIAL, 8, u"p0", u"n0"},
        {"<devport t=\"bluetoothle\" p=\"\"/>", DEVICE_PORT_BLUETOOTH_LE, 0, u"p0", u"n0"},
        {"<devport t=\"\" p=\"abc\" path=\"\" n=\"\"/>", DEVICE_PORT_PARALLEL, 0, u"p0", u"n0"},
        {"<devport/>", DEVICE_PORT_PARALLEL, 5, u"p0", u"n0"},
        {"<devport t=\"airprint\" p=\"-2\" path=\"x\" n=\"y\"/>", DEVICE_PORT_AIRPRINT, -2, u"x",
         u"y"},
        {"<devport t=\"file\" p=\"99999999999\"/>", DEVICE_PORT_FILE, 2147483647, u"p0", u"n0"},
        {"<devport t=\"localnet\" p=\" 7\"/>", DEVICE_PORT_LOCAL_NETWORK, 7, u"p0", u"n0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The element is wrapped because ReadPorts looks at the children of the root, not at the
        // root itself.
        const std::vector<DEVICE_PORT> ports =
            ReadPorts(std::string("<x>") + c.element + "</x>",
                      MakePort(DEVICE_PORT_PARALLEL, 5, u"p0", u"n0"));
        ASSERT_EQ(ports.size(), 1u);
        EXPECT_EQ(ports[0].kind, c.kind);
        EXPECT_EQ(ports[0].number, c.number);
        EXPECT_EQ(ports[0].path.ToWString(), std::u16string(c.path));
        EXPECT_EQ(ports[0].name.ToWString(), std::u16string(c.name));
    }
}

TEST(DevicePortXml, AnElementWithoutNodeChangesNothing) {
    // Filled in beforehand, so a reader that reset the port before looking at the element would be
    // caught.
    DEVICE_PORT port = MakePort(DEVICE_PORT_TCP, 4, u"1.2.3.4", u"n");
    ReadDevicePortXml(port, CQZ_XmlElement{});
    EXPECT_EQ(port.kind, DEVICE_PORT_TCP);
    EXPECT_EQ(port.number, 4);
    EXPECT_EQ(port.path.ToWString(), u"1.2.3.4");
}

TEST(DevicePortName, DisplayTexts) {
    struct Case {
        DEVICE_PORT port;
        const char16_t* text;
    };
    const Case cases[] = {
        {MakePort(DEVICE_PORT_PRINTER, 3), u"<>"},
        {MakePort(DEVICE_PORT_PRINTER, 3, u"", u"Office"), u"Office"},
        {MakePort(DEVICE_PORT_USB, 3, u"", u"USB Serial"), u"COM3 (USB Serial)"},
        {MakePort(DEVICE_PORT_PARALLEL, 12), u"LPT12"},
        {MakePort(DEVICE_PORT_PARALLEL, 1, u"", u"lp"), u"LPT1 (lp)"},
        {MakePort(DEVICE_PORT_TCP, 0, u"1.2.3.4"), u"COM0"},
        {MakePort(DEVICE_PORT_SERIAL, -1), u"COM-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CQZ_String(c.text).ToUtf8String());
        CQZ_String text;
        FormatDevicePortName(c.port, text);
        EXPECT_EQ(text.ToWString(), std::u16string(c.text));
    }
}

// The limit covers the whole text, prefix included. "COM7 (" takes six characters, so a serial
// port has six fewer left for its name than a printer, which has no prefix.
TEST(DevicePortName, LongNamesAreCutToTheBuffer) {
    const std::u16string longName(300, u'x');
    CQZ_String text;
    FormatDevicePortName(MakePort(DEVICE_PORT_SERIAL, 7, u"", longName.c_str()), text);
    EXPECT_EQ(text.Length(), kDevicePortNameLength - 1);
    EXPECT_EQ(text.ToWString().substr(0, 7), u"COM7 (x");
    FormatDevicePortName(MakePort(DEVICE_PORT_PRINTER, 0, u"", longName.c_str()), text);
    EXPECT_EQ(text.Length(), kDevicePortNameLength - 1);
}

// The deciding field depends on the kind. TCP needs a path, and its number does not help; a
// printer needs a name or a number; the remaining kinds listed need a number above 0, whatever
// their path and name say.
TEST(DevicePortSet, WhatCountsAsSet) {
    struct Case {
        const char* what;
        DEVICE_PORT port;
        bool set;
    };
    const Case cases[] = {
        {"tcp with number, no path", MakePort(DEVICE_PORT_TCP, 5), false},
        {"tcp with path", MakePort(DEVICE_PORT_TCP, 0, u"10.0.0.1"), true},
        {"printer with name, number 0", MakePort(DEVICE_PORT_PRINTER, 0, u"", u"Office"), true},
        {"printer with number", MakePort(DEVICE_PORT_PRINTER, 1), true},
        {"printer empty", MakePort(DEVICE_PORT_PRINTER, 0), false},
        {"serial 0 with name", MakePort(DEVICE_PORT_SERIAL, 0, u"p", u"n"), false},
        {"serial 1", MakePort(DEVICE_PORT_SERIAL, 1), true},
        {"usb negative", MakePort(DEVICE_PORT_USB, -4), false},
        {"local network 0", MakePort(DEVICE_PORT_LOCAL_NETWORK, 0, u"svc"), false},
        {"file 1", MakePort(DEVICE_PORT_FILE, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsDevicePortSet(c.port), c.set);
    }
}

TEST(DevicePortList, EqualPortsAreListedOnce) {
    struct Case {
        const char* what;
        DEVICE_PORT first;
        DEVICE_PORT second;
        bool equal;
    };
    const Case cases[] = {
        {"same address", MakePort(DEVICE_PORT_TCP, 1, u"10.0.0.1"),
         MakePort(DEVICE_PORT_TCP, 2, u"10.0.0.1"), true},
        {"other address", MakePort(DEVICE_PORT_TCP, 1, u"10.0.0.1"),
         MakePort(DEVICE_PORT_TCP, 1, u"10.0.0.2"), false},
        {"serial, other names", MakePort(DEVICE_PORT_SERIAL, 3, u"", u"a"),
         MakePort(DEVICE_PORT_SERIAL, 3, u"", u"b"), true},
        {"serial, other numbers", MakePort(DEVICE_PORT_SERIAL, 3), MakePort(DEVICE_PORT_SERIAL, 4),
         false},
        {"other kinds", MakePort(DEVICE_PORT_SERIAL, 3), MakePort(DEVICE_PORT_PARALLEL, 3), false},
        {"printer by number", MakePort(DEVICE_PORT_PRINTER, 0, u"", u"A"),
         MakePort(DEVICE_PORT_PRINTER, 0, u"", u"B"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DEVICE_PORT_LIST list;
        auto first = std::make_unique<DEVICE_PORT>(c.first);
        auto second = std::make_unique<DEVICE_PORT>(c.second);
        // True even though the list starts empty, because the call adds a port it does not find.
        // The answer means that the list holds such a port afterwards.
        EXPECT_TRUE(DevicePortListContains(list, first));
        EXPECT_FALSE(first);  // taken
        EXPECT_TRUE(DevicePortListContains(list, second));
        EXPECT_EQ(list.size(), c.equal ? 1u : 2u);
        // An equal port stays the caller's; another one is taken.
        EXPECT_EQ(second != nullptr, c.equal);
        // Positions count from 1, so the second of two entries is at 2.
        std::int32_t position = 0;
        const DEVICE_PORT* found = FindDevicePort(list, c.second, &position);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(position, c.equal ? 1 : 2);
        // The entry added first stays with its own name: after "a" and "b" on serial port 3,
        // searching with "b" finds "a".
        EXPECT_EQ(found->name.ToWString(),
                  c.equal ? c.first.name.ToWString() : c.second.name.ToWString());
    }
    DEVICE_PORT_LIST list;
    std::unique_ptr<DEVICE_PORT> none;
    // A null pointer is the case that gives false. Nothing is added, so the search below still
    // runs on an empty list.
    EXPECT_FALSE(DevicePortListContains(list, none));
    EXPECT_EQ(FindDevicePort(list, MakePort(DEVICE_PORT_SERIAL, 1)), nullptr);
    auto one = std::make_unique<DEVICE_PORT>(MakePort(DEVICE_PORT_SERIAL, 1));
    DevicePortListContains(list, one);
    ClearDevicePortList(list);
    EXPECT_TRUE(list.empty());
}

TEST(DevicePortRecords, CopiesKeepWhatTheyShould) {
    DEVICE_PORT from = MakePort(DEVICE_PORT_BLUETOOTH, 2, u"00:11:22:33:44:55", u"Cutter");
    from.bluetoothAddress = 0x001122334455;
    DEVICE_PORT to;
    InitDevicePort(to);
    CopyDevicePort(to, from);
    EXPECT_EQ(to.kind, DEVICE_PORT_BLUETOOTH);
    EXPECT_EQ(to.number, 2);
    EXPECT_EQ(to.name.ToWString(), u"Cutter");
    EXPECT_EQ(to.bluetoothAddress, 0u);  // not a field the copy carries

    // Clearing empties the path and the address but keeps the kind.
    ClearDevicePort(from);
    EXPECT_EQ(from.kind, DEVICE_PORT_BLUETOOTH);
    EXPECT_EQ(from.bluetoothAddress, 0u);
    EXPECT_TRUE(from.path.IsEmpty());

    PORT_SETTINGS a;
    a.flags = 0x21;
    a.tcpPort = 9100;
    a.usbOutPipe = 2;
    a.oneDocumentPerWrite = true;
    a.localNetworkPassword.Assign(u"secret");
    a.secondText.Assign(u"from");
    PORT_SETTINGS b;
    // Set to a text different from the source's, to show that copying leaves the target's
    // secondText alone.
    b.secondText.Assign(u"kept");
    CopyPortSettings(b, a);
    // Changing the source after the copy proves that the target owns its password text.
    a.localNetworkPassword.Assign(u"changed");
    EXPECT_EQ(b.flags, 0x21u);
    EXPECT_EQ(b.tcpPort, 9100u);
    EXPECT_EQ(b.usbOutPipe, 2);
    EXPECT_TRUE(b.oneDocumentPerWrite);
    EXPECT_EQ(b.localNetworkPassword.ToWString(), u"secret");
    EXPECT_EQ(b.secondText.ToWString(), u"kept");

    PORT_SETTINGS fresh;
    // Overwritten first, so that the 4 checked below can come only from InitPortSettings and not
    // from a member default.
    fresh.flags = 0;
    InitPortSettings(fresh);
    EXPECT_EQ(fresh.flags, 4u);
    EXPECT_EQ(fresh.baudRate, 38400u);
    EXPECT_EQ(fresh.readTotalTimeoutConstant, 500u);
    EXPECT_EQ(fresh.xonChar, 0x11);
    EXPECT_EQ(fresh.xoffChar, 0x13);
}

TEST(PortSettingsCommState, OnlyFlagsOfExactlyFourSetTheFlowLine) {
    struct Case {
        std::uint32_t flags;
        bool flowLine;
    };
    // 5 contains the bit of 4 and still does not count: the whole flags word is compared, not a
    // single bit.
    for (const Case c : {Case{4, true}, Case{5, false}, Case{0, false}}) {
        SCOPED_TRACE(c.flags);
        int master = -1, slave = -1;
        // The settings go to the slave end. The master stays open until the checks are done, since
        // closing it would hang up the slave.
        ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios before{};
        ::tcgetattr(slave, &before);
        // These differ from the 0x21 and 0x23 set below, so a kept character can be told from a
        // written one.
        before.c_cc[VSTART] = 0x01;
        before.c_cc[VSTOP] = 0x02;
        before.c_iflag |= IXON;  // the flow switches stay as the device had them
        // Switched on here so that the check below can see ApplyCommState turn line-wise input
        // off.
        before.c_lflag |= ICANON;
        ::tcsetattr(slave, TCSANOW, &before);

        PORT_SETTINGS settings;
        settings.flags = c.flags;
        settings.baudRate = 19200;
        settings.xonChar = 0x21;
        settings.xoffChar = 0x23;
        EXPECT_TRUE(settings.ApplyCommState(slave));
        termios after{};
        ::tcgetattr(slave, &after);
        EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B19200));
        // A pseudo-terminal keeps 8 data bits and no parity whatever it is asked.
        EXPECT_EQ(after.c_cflag & CSTOPB, 0u);
        EXPECT_EQ(after.c_lflag & ICANON, 0u);
        EXPECT_NE(after.c_iflag & IXON, 0u);
        EXPECT_EQ(after.c_cc[VSTART], c.flowLine ? 0x21 : 0x01);
        EXPECT_EQ(after.c_cc[VSTOP], c.flowLine ? 0x23 : 0x02);
        ::close(master);
        ::close(slave);
    }
    PORT_SETTINGS settings;
    // With a descriptor that can't be valid the result is still true, so it says nothing about
    // whether the device took the settings. That is why the loop above reads the state back.
    EXPECT_TRUE(settings.ApplyCommState(-1));  // answers are not checked
}
