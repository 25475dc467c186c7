// The built LV2 bundle in lilv, run the way an LV2 host runs it. The plugin's
// parameters are LV2 properties (patch:writable), and hosts keep no values of
// their own for those: they ask with patch:Get and learn the values from the
// plugin's patch:Set answers on its notify port. Those answers come in the run
// that reads the question, in the type the turtle gives each parameter's range,
// without allocating on the audio thread; a restored state is announced whole.
// The transport reaches the plugin the way LV2 hosts send it: one time:Position
// when it starts, on the event input or on the transport's own port, and the
// plugin carries it on by the frames it runs.
#include "AllocationCounter.h"

#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int32_t block = 256;

    /** The host's URID map: one number per URI, for the plugin's whole life. */
    class Urids
    {
    public:
        LV2_URID map (const char* uri)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            const auto [it, added] = ids.emplace (uri, (LV2_URID) (uris.size() + 1));
            if (added)
                uris.push_back (uri);
            return it->second;
        }

        const char* unmap (LV2_URID id)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return id >= 1 && id <= uris.size() ? uris[id - 1].c_str() : nullptr;
        }

        LV2_URID_Map mapFeature { this, [] (LV2_URID_Map_Handle h, const char* uri)
                                        { return static_cast<Urids*> (h)->map (uri); } };
        LV2_URID_Unmap unmapFeature { this, [] (LV2_URID_Unmap_Handle h, LV2_URID id)
                                            { return static_cast<Urids*> (h)->unmap (id); } };

    private:
        std::mutex mutex;
        std::map<std::string, LV2_URID> ids;
        std::vector<std::string> uris;
    };

    /** A value as a patch:Set carries it: the atom's type and its number. */
    struct Value
    {
        LV2_URID type = 0;
        double number = 0.0;
    };

    /** A parameter as the turtle files describe it. */
    struct Parameter
    {
        std::string uri;
        LV2_URID urid = 0;
        LV2_URID range = 0;
        double defaultValue = 0.0;
    };

    /** What one run wrote on the notify port, and what it allocated. */
    struct Answers
    {
        std::map<LV2_URID, Value> values;
        int patchSets = 0;
        long allocations = 0;
    };

    class Lv2PropertyValues : public testing::Test
    {
    protected:
        void SetUp() override
        {
            world = lilv_world_new();
            const std::string bundle = "file://" + std::string (TESSALINE_LV2_BUNDLE) + "/";
            LilvNode* bundleNode = lilv_new_uri (world, bundle.c_str());
            lilv_world_load_bundle (world, bundleNode);
            lilv_node_free (bundleNode);

            LilvNode* pluginUri = lilv_new_uri (world, TESSALINE_LV2URI);
            lilvPlugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginUri);
            ASSERT_NE (lilvPlugin, nullptr) << TESSALINE_LV2URI << " not found in " << TESSALINE_LV2_BUNDLE;

            LilvNode* writable = lilv_new_uri (world, LV2_PATCH__writable);
            LilvNode* range = lilv_new_uri (world, "http://www.w3.org/2000/01/rdf-schema#range");
            LilvNode* defaultValue = lilv_new_uri (world, LV2_CORE__default);
            // Reading the plugin's data loads its turtle files, which describe the parameters too.
            LilvNodes* properties = lilv_plugin_get_value (lilvPlugin, writable);

            LILV_FOREACH (nodes, i, properties)
            {
                const LilvNode* property = lilv_nodes_get (properties, i);
                Parameter p;
                p.uri = lilv_node_as_uri (property);
                p.urid = urids.map (p.uri.c_str());

                if (LilvNode* r = lilv_world_get (world, property, range, nullptr))
                {
                    p.range = urids.map (lilv_node_as_uri (r));
                    lilv_node_free (r);
                }

                if (LilvNode* d = lilv_world_get (world, property, defaultValue, nullptr))
                {
                    p.defaultValue = lilv_node_as_float (d);
                    lilv_node_free (d);
                }

                parameters.push_back (p);
            }

            lilv_nodes_free (properties);
            lilv_node_free (defaultValue);
            lilv_node_free (range);
            lilv_node_free (writable);
            lilv_node_free (pluginUri);

            ASSERT_GE (parameters.size(), 10u) << "the turtle lists too few parameters";
            lv2_atom_forge_init (&forge, &urids.mapFeature);
        }

        void TearDown() override
        {
            instances.clear();
            lilv_world_free (world);
        }

        /** One plugin instance with every port connected, as a host runs it. */
        struct Instance
        {
            explicit Instance (Lv2PropertyValues& t) : test (t)
            {
                options[0] = { LV2_OPTIONS_INSTANCE, 0, t.urid (LV2_BUF_SIZE__minBlockLength),
                               sizeof (int32_t), t.urid (LV2_ATOM__Int), &minBlock };
                options[1] = { LV2_OPTIONS_INSTANCE, 0, t.urid (LV2_BUF_SIZE__maxBlockLength),
                               sizeof (int32_t), t.urid (LV2_ATOM__Int), &maxBlock };
                options[2] = { LV2_OPTIONS_INSTANCE, 0, t.urid (LV2_BUF_SIZE__sequenceSize),
                               sizeof (int32_t), t.urid (LV2_ATOM__Int), &sequenceSize };
                options[3] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };

                const long before = tessaline::allocationCountOnThisThread();
                instance = lilv_plugin_instantiate (t.lilvPlugin, rate, features);
                allocationsToInstantiate = tessaline::allocationCountOnThisThread() - before;

                if (instance == nullptr)
                    return;

                const auto numPorts = lilv_plugin_get_num_ports (t.lilvPlugin);
                LilvNode* audio = lilv_new_uri (t.world, LV2_CORE__AudioPort);
                LilvNode* control = lilv_new_uri (t.world, LV2_CORE__ControlPort);
                LilvNode* atom = lilv_new_uri (t.world, LV2_ATOM__AtomPort);
                LilvNode* input = lilv_new_uri (t.world, LV2_CORE__InputPort);
                controls.resize (numPorts, 0.0f);
                audioBuffers.resize (numPorts);

                for (uint32_t i = 0; i < numPorts; ++i)
                {
                    const LilvPort* port = lilv_plugin_get_port_by_index (t.lilvPlugin, i);

                    if (lilv_port_is_a (t.lilvPlugin, port, audio))
                    {
                        audioBuffers[i].assign ((size_t) block, 0.0f);
                        lilv_instance_connect_port (instance, i, audioBuffers[i].data());
                        (lilv_port_is_a (t.lilvPlugin, port, input) ? audioIns : audioOuts).push_back (i);
                    }
                    else if (lilv_port_is_a (t.lilvPlugin, port, atom))
                    {
                        const bool in = lilv_port_is_a (t.lilvPlugin, port, input);
                        const bool time = std::string (lilv_node_as_string (lilv_port_get_symbol (t.lilvPlugin, port))) == "time";
                        lilv_instance_connect_port (instance, i, time ? timeIn.data() : (in ? controlIn.data() : notify.data()));
                    }
                    else if (lilv_port_is_a (t.lilvPlugin, port, control))
                    {
                        LilvNode* def = nullptr;
                        lilv_port_get_range (t.lilvPlugin, port, &def, nullptr, nullptr);
                        controls[i] = def != nullptr ? lilv_node_as_float (def) : 0.0f;
                        lilv_node_free (def);
                        lilv_instance_connect_port (instance, i, &controls[i]);
                    }
                }

                lilv_node_free (input);
                lilv_node_free (atom);
                lilv_node_free (control);
                lilv_node_free (audio);
                lilv_instance_activate (instance);
            }

            ~Instance()
            {
                if (instance != nullptr)
                {
                    lilv_instance_deactivate (instance);
                    lilv_instance_free (instance);
                }
            }

            /** Writes the messages into the control port (and those for the
                transport into its own port), runs one block and reads the notify port. */
            Answers run (const std::function<void (LV2_Atom_Forge*)>& messages = {},
                         const std::function<void (LV2_Atom_Forge*)>& timeMessages = {})
            {
                auto* forge = &test.forge;

                for (const auto& [buffer, write] : { std::pair { &controlIn, &messages }, std::pair { &timeIn, &timeMessages } })
                {
                    lv2_atom_forge_set_buffer (forge, reinterpret_cast<uint8_t*> (buffer->data()),
                                               buffer->size() * sizeof (uint64_t));
                    LV2_Atom_Forge_Frame sequence;
                    lv2_atom_forge_sequence_head (forge, &sequence, 0);
                    if (*write)
                        (*write) (forge);
                    lv2_atom_forge_pop (forge, &sequence);
                }

                // The host hands the plugin an empty chunk of the buffer's capacity.
                auto* out = reinterpret_cast<LV2_Atom*> (notify.data());
                out->type = test.urid (LV2_ATOM__Chunk);
                out->size = (uint32_t) (notify.size() * sizeof (uint64_t) - sizeof (LV2_Atom));

                Answers answers;
                const long before = tessaline::allocationCountOnThisThread();
                lilv_instance_run (instance, (uint32_t) block);
                answers.allocations = tessaline::allocationCountOnThisThread() - before;

                const auto* seq = reinterpret_cast<const LV2_Atom_Sequence*> (notify.data());
                if (seq->atom.type != test.urid (LV2_ATOM__Sequence))
                    return answers;

                LV2_ATOM_SEQUENCE_FOREACH (seq, event)
                {
                    if (event->body.type != test.urid (LV2_ATOM__Object))
                        continue;

                    const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
                    if (object->body.otype != test.urid (LV2_PATCH__Set))
                        continue;

                    const LV2_Atom* property = nullptr;
                    const LV2_Atom* value = nullptr;
                    lv2_atom_object_get (object, test.urid (LV2_PATCH__property), &property,
                                         test.urid (LV2_PATCH__value), &value, 0);
                    ++answers.patchSets;

                    if (property == nullptr || property->type != test.urid (LV2_ATOM__URID) || value == nullptr)
                        continue;

                    answers.values[reinterpret_cast<const LV2_Atom_URID*> (property)->body]
                        = test.numberOf (value);
                }

                return answers;
            }

            Lv2PropertyValues& test;
            int32_t minBlock = 1, maxBlock = block, sequenceSize = 32768;
            LV2_Options_Option options[4] {};
            LV2_Feature mapFeature { LV2_URID__map, &test.urids.mapFeature };
            LV2_Feature unmapFeature { LV2_URID__unmap, &test.urids.unmapFeature };
            LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
            LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
            const LV2_Feature* features[5] { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

            LilvInstance* instance = nullptr;
            long allocationsToInstantiate = 0;
            std::vector<float> controls;
            std::vector<std::vector<float>> audioBuffers;
            std::vector<uint32_t> audioIns, audioOuts;
            std::vector<uint64_t> controlIn = std::vector<uint64_t> (4096);
            std::vector<uint64_t> timeIn = std::vector<uint64_t> (512);
            std::vector<uint64_t> notify = std::vector<uint64_t> ((size_t) sequenceSize / sizeof (uint64_t));
        };

        Instance& makeInstance()
        {
            instances.push_back (std::make_unique<Instance> (*this));
            auto& result = *instances.back();
            EXPECT_NE (result.instance, nullptr) << "the plugin does not instantiate";
            // The counter sees what the plugin allocates: its silence in run() means something.
            EXPECT_GT (result.allocationsToInstantiate, 0);

            // The first blocks may set things up and report what construction changed.
            if (result.instance != nullptr)
                for (int i = 0; i < 4; ++i)
                    result.run();

            return result;
        }

        LV2_URID urid (const char* uri) { return urids.map (uri); }

        Value numberOf (const LV2_Atom* atom)
        {
            const auto* body = atom + 1;
            Value v { atom->type, std::nan ("") };
            if (atom->type == urid (LV2_ATOM__Float) && atom->size == sizeof (float))
                v.number = *reinterpret_cast<const float*> (body);
            else if ((atom->type == urid (LV2_ATOM__Int) || atom->type == urid (LV2_ATOM__Bool))
                     && atom->size == sizeof (int32_t))
                v.number = *reinterpret_cast<const int32_t*> (body);
            return v;
        }

        const Parameter& parameter (const std::string& name) const
        {
            for (const auto& p : parameters)
                if (p.uri == std::string (TESSALINE_LV2URI) + ":" + name)
                    return p;

            ADD_FAILURE() << "no parameter " << name;
            return parameters.front();
        }

        // Messages to the plugin (no patch:subject: the plugin itself).
        void writeSet (LV2_Atom_Forge* f, const Parameter& p, double number)
        {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_frame_time (f, 0);
            lv2_atom_forge_object (f, &frame, 0, urid (LV2_PATCH__Set));
            lv2_atom_forge_key (f, urid (LV2_PATCH__property));
            lv2_atom_forge_urid (f, p.urid);
            lv2_atom_forge_key (f, urid (LV2_PATCH__value));
            if (p.range == urid (LV2_ATOM__Bool))
                lv2_atom_forge_bool (f, number != 0.0);
            else if (p.range == urid (LV2_ATOM__Int))
                lv2_atom_forge_int (f, (int32_t) number);
            else
                lv2_atom_forge_float (f, (float) number);
            lv2_atom_forge_pop (f, &frame);
        }

        void writeGet (LV2_Atom_Forge* f, const Parameter* p = nullptr)
        {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_frame_time (f, 0);
            lv2_atom_forge_object (f, &frame, 0, urid (LV2_PATCH__Get));
            if (p != nullptr)
            {
                lv2_atom_forge_key (f, urid (LV2_PATCH__property));
                lv2_atom_forge_urid (f, p->urid);
            }
            lv2_atom_forge_pop (f, &frame);
        }

        /** Every parameter answered once, in its range's type, with the expected number. */
        void expectEveryValue (const Answers& answers, const std::map<std::string, double>& changed)
        {
            EXPECT_EQ (answers.patchSets, (int) parameters.size());

            for (const auto& p : parameters)
            {
                const auto it = answers.values.find (p.urid);
                if (it == answers.values.end())
                {
                    ADD_FAILURE() << p.uri << " was not answered";
                    continue;
                }

                const auto name = p.uri.substr (p.uri.rfind (':') + 1);
                const auto c = changed.find (name);
                const double expected = c != changed.end() ? c->second : p.defaultValue;
                EXPECT_EQ (it->second.type, p.range) << p.uri << " answered as " << urids.unmap (it->second.type);
                EXPECT_NEAR (it->second.number, expected, 1.0e-5) << p.uri;
            }
        }

        Urids urids;
        LilvWorld* world = nullptr;
        const LilvPlugin* lilvPlugin = nullptr;
        std::vector<Parameter> parameters;
        LV2_Atom_Forge forge {};
        std::vector<std::unique_ptr<Instance>> instances;
    };

    // Values a host sets, one of each kind, none the default.
    const std::map<std::string, double> newValues {
        { "resonance", 0.8 }, { "dryWet", 0.25 }, { "quantize", 3 },
        { "typeOfFilter", 0 }, { "sequenceSize", 12 }, { "collapse", 1 },
    };
}

TEST_F (Lv2PropertyValues, APatchGetWithoutAPropertyIsAnsweredWithEveryValueInTheSameRun)
{
    auto& plugin = makeInstance();
    ASSERT_NE (plugin.instance, nullptr);

    // Before anything is set: the defaults the turtle names.
    const auto defaults = plugin.run ([&] (LV2_Atom_Forge* f) { writeGet (f); });
    expectEveryValue (defaults, {});
    EXPECT_EQ (defaults.allocations, 0);

    // Set in the same run as the question: the answer carries the new values.
    const auto answers = plugin.run ([&] (LV2_Atom_Forge* f)
    {
        for (const auto& [name, number] : newValues)
            writeSet (f, parameter (name), number);
        writeGet (f);
    });
    expectEveryValue (answers, newValues);
    EXPECT_EQ (answers.allocations, 0);

    // Answered once: the next run is quiet.
    EXPECT_EQ (plugin.run().patchSets, 0);
}

TEST_F (Lv2PropertyValues, APatchGetForOnePropertyIsAnsweredWithThatValueAlone)
{
    auto& plugin = makeInstance();
    ASSERT_NE (plugin.instance, nullptr);

    for (const auto& [name, number] : newValues)
    {
        const auto& p = parameter (name);

        const auto before = plugin.run ([&] (LV2_Atom_Forge* f) { writeGet (f, &p); });
        ASSERT_EQ (before.patchSets, 1) << name;
        ASSERT_EQ (before.values.count (p.urid), 1u) << name;
        EXPECT_EQ (before.values.at (p.urid).type, p.range) << name;
        EXPECT_NEAR (before.values.at (p.urid).number, p.defaultValue, 1.0e-5) << name;
        EXPECT_EQ (before.allocations, 0) << name;

        // A host's own patch:Set is not echoed back.
        EXPECT_EQ (plugin.run ([&] (LV2_Atom_Forge* f) { writeSet (f, p, number); }).patchSets, 0) << name;

        const auto after = plugin.run ([&] (LV2_Atom_Forge* f) { writeGet (f, &p); });
        ASSERT_EQ (after.patchSets, 1) << name;
        ASSERT_EQ (after.values.count (p.urid), 1u) << name;
        EXPECT_EQ (after.values.at (p.urid).type, p.range) << name;
        EXPECT_NEAR (after.values.at (p.urid).number, number, 1.0e-5) << name;
        EXPECT_EQ (after.allocations, 0) << name;
    }

    // A property the plugin does not have is not answered.
    Parameter unknown { std::string (TESSALINE_LV2URI) + ":noSuchParameter", 0, 0, 0.0 };
    unknown.urid = urid (unknown.uri.c_str());
    EXPECT_EQ (plugin.run ([&] (LV2_Atom_Forge* f) { writeGet (f, &unknown); }).patchSets, 0);
}

TEST_F (Lv2PropertyValues, ARestoredStateIsAnnouncedAndAnsweredWithTheRestoredValues)
{
    auto& saved = makeInstance();
    ASSERT_NE (saved.instance, nullptr);
    saved.run ([&] (LV2_Atom_Forge* f)
    {
        for (const auto& [name, number] : newValues)
            writeSet (f, parameter (name), number);
    });

    const auto getPortValue = [] (const char*, void*, uint32_t* size, uint32_t* type) -> const void*
    {
        *size = 0;
        *type = 0;
        return nullptr;
    };
    LilvState* state = lilv_state_new_from_instance (lilvPlugin, saved.instance, &urids.mapFeature,
                                                     nullptr, nullptr, nullptr, nullptr,
                                                     getPortValue, nullptr,
                                                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    ASSERT_NE (state, nullptr);

    // A host restores the state into a fresh instance, as when it opens a session.
    auto& restored = makeInstance();
    ASSERT_NE (restored.instance, nullptr);
    lilv_state_restore (state, restored.instance, nullptr, nullptr, 0, restored.features);
    lilv_state_free (state);

    // The next run tells the host every value, not only those that changed...
    expectEveryValue (restored.run(), newValues);

    // ...and a host that asks afterwards learns the same.
    const auto answers = restored.run ([&] (LV2_Atom_Forge* f) { writeGet (f); });
    expectEveryValue (answers, newValues);
    EXPECT_EQ (answers.allocations, 0);
}

namespace
{
    /** The plugin with a drawn sequence (sixteenths over 16 steps at 120 BPM:
        even steps open the low-pass at 3 kHz, odd ones close it at 50 Hz) and
        a 2.4 kHz tone on its inputs. */
    class Lv2Transport : public Lv2PropertyValues
    {
    protected:
        static constexpr double framesPerStep = rate * 60.0 / 120.0 / 4.0;
        static constexpr double toneHz = 2400.0;

        /** JUCE's own base64 form of a memory block, in which its LV2 client keeps state. */
        static std::string juceBase64 (const std::string& bytes)
        {
            static const char* table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
            std::string text = std::to_string (bytes.size()) + ".";
            const size_t bits = bytes.size() * 8;

            for (size_t bit = 0; bit < bits; bit += 6)
            {
                int value = 0;
                for (size_t b = 0; b < 6 && bit + b < bits; ++b)
                    if (((unsigned char) bytes[(bit + b) / 8] >> ((bit + b) % 8)) & 1)
                        value |= 1 << b;
                text += table[value];
            }
            return text;
        }

        void restoreAlternatingSequence (Instance& instance)
        {
            std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS LoopRangeMin=\"0\" LoopRangeMax=\"16\"";
            for (int i = 0; i < 64; ++i)
                xml += " fader" + std::to_string (i) + "=\"" + (i % 2 == 0 ? "0.0" : "1.0") + "\"";
            xml += ">";
            for (const auto& [id, value] : std::map<std::string, std::string> {
                     { "byPassButton", "1" }, { "dryWet", "1" }, { "filterRange", "0.5" }, { "quantize", "7" },
                     { "resonance", "0" }, { "sequenceSize", "16" }, { "smoother", "0" }, { "typeOfFilter", "2" } })
                xml += "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
            xml += "</PARAMETERS>\n";

            const uint32_t size = (uint32_t) xml.size() + 1;
            std::string blob = "VC2!";
            for (int b = 0; b < 4; ++b)
                blob += (char) ((size >> (8 * b)) & 0xff);
            blob += xml;
            blob += '\0';

            const std::string uri = TESSALINE_LV2URI;
            const std::string ttl =
                "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                "<urn:tessaline:test:alternating> a pset:Preset ; lv2:appliesTo <" + uri + "> ;\n"
                "  state:state [ <" + uri + ":StateString> \"" + juceBase64 (blob) + "\" ] .\n";

            LilvState* state = lilv_state_new_from_string (world, &urids.mapFeature, ttl.c_str());
            ASSERT_NE (state, nullptr);
            lilv_state_restore (state, instance.instance, nullptr, nullptr, 0, instance.features);
            lilv_state_free (state);
        }

        /** A rolling transport at 120 BPM in 4/4 at frame 0, as a host sends it
            at a start: with the bar and the beat in it, and time:beat only when asked. */
        void writePosition (LV2_Atom_Forge* f, bool withBeat)
        {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_frame_time (f, 0);
            lv2_atom_forge_object (f, &frame, 0, urid (LV2_TIME__Position));
            lv2_atom_forge_key (f, urid (LV2_TIME__frame));          lv2_atom_forge_long (f, 0);
            lv2_atom_forge_key (f, urid (LV2_TIME__speed));          lv2_atom_forge_float (f, 1.0f);
            lv2_atom_forge_key (f, urid (LV2_TIME__bar));            lv2_atom_forge_long (f, 0);
            lv2_atom_forge_key (f, urid (LV2_TIME__barBeat));        lv2_atom_forge_float (f, 0.0f);
            lv2_atom_forge_key (f, urid (LV2_TIME__beatUnit));       lv2_atom_forge_int (f, 4);
            lv2_atom_forge_key (f, urid (LV2_TIME__beatsPerBar));    lv2_atom_forge_float (f, 4.0f);
            lv2_atom_forge_key (f, urid (LV2_TIME__beatsPerMinute)); lv2_atom_forge_float (f, 120.0f);
            if (withBeat)
            {
                lv2_atom_forge_key (f, urid (LV2_TIME__beat));       lv2_atom_forge_double (f, 0.0);
            }
            lv2_atom_forge_pop (f, &frame);
        }

        /** The RMS of the first output's sample-to-sample difference over each
            block of `seconds` of audio (it hears the tone, not the slow swing in
            which the closed filter settles), with one time:Position sent before
            the first block and none after. */
        std::vector<double> playSparsely (Instance& instance, bool onTimePort, bool withBeat, double seconds)
        {
            std::vector<double> levels;
            double phase = 0.0, previous = 0.0;
            const auto position = [&] (LV2_Atom_Forge* f) { writePosition (f, withBeat); };

            for (int n = 0; n < (int) (seconds * rate / block); ++n)
            {
                for (int i = 0; i < block; ++i, phase += 2.0 * M_PI * toneHz / rate)
                    for (const auto in : instance.audioIns)
                        instance.audioBuffers[in][(size_t) i] = 0.25f * (float) std::sin (phase);

                if (n == 0)
                    onTimePort ? instance.run ({}, position) : instance.run (position);
                else
                    instance.run();

                double sum = 0.0;
                for (const float y : instance.audioBuffers[instance.audioOuts.front()])
                {
                    sum += ((double) y - previous) * ((double) y - previous);
                    previous = y;
                }
                levels.push_back (std::sqrt (sum / block));
            }
            return levels;
        }
    };

    struct SparseHost
    {
        const char* name;
        bool onTimePort, withBeat;
    };
}

class Lv2TransportHosts : public Lv2Transport, public testing::WithParamInterface<SparseHost> {};

TEST_P (Lv2TransportHosts, StepsFollowThePositionTheyCarryFromOneTimePosition)
{
    auto& instance = makeInstance();
    ASSERT_NE (instance.instance, nullptr);
    ASSERT_FALSE (instance.audioIns.empty());
    ASSERT_FALSE (instance.audioOuts.empty());
    restoreAlternatingSequence (instance);

    const double seconds = 4.0;
    const auto levels = playSparsely (instance, GetParam().onTimePort, GetParam().withBeat, seconds);
    // The tone's own sample-to-sample difference.
    const double tone = 0.25 / std::sqrt (2.0) * 2.0 * std::sin (M_PI * toneHz / rate);
    int open = 0, closed = 0;

    // Every block that lies well inside one step (the filter settles within
    // 10 ms): open in even steps, closed in odd ones, as the frames say.
    for (size_t n = 0; n < levels.size(); ++n)
    {
        const double first = (double) n * block, last = first + block - 1;
        const double step = std::floor (first / framesPerStep);
        if (first < step * framesPerStep + 0.01 * rate || last >= (step + 1.0) * framesPerStep)
            continue;

        if ((long) step % 2 == 0)
        {
            EXPECT_GT (levels[n], 0.5 * tone) << "step " << step << " (block " << n << ") should be open";
            ++open;
        }
        else
        {
            EXPECT_LT (levels[n], 0.05 * tone) << "step " << step << " (block " << n << ") should be closed";
            ++closed;
        }
    }

    // Four seconds hold 32 steps; every one of them was looked at.
    EXPECT_GT (open, 300);
    EXPECT_GT (closed, 300);
}

INSTANTIATE_TEST_SUITE_P (Hosts, Lv2TransportHosts,
    testing::Values (SparseHost { "EventInputBarAndBeatInBar", false, false },
                     SparseHost { "EventInputWithBeat", false, true },
                     SparseHost { "TransportPortBarAndBeatInBar", true, false }),
    [] (const auto& test) { return std::string (test.param.name); });
