#pragma once

// The JACK side of the application's tests: a jackd of the test's own with its
// dummy driver, and a client that looks its ports up while a test waits.

#include "StandaloneTestHelpers.h"

#include <jack/jack.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tessaline::test
{
    inline jack_client_t* openJackClient (const char* name)
    {
        jack_status_t status {};
        return jack_client_open (name, JackNoStartServer, &status);
    }

    /** jackd with the dummy driver under `serverName`, which is set as this
        process's JACK_DEFAULT_SERVER while it runs, so the test's clients and
        every process the test starts use it. The name is fixed per suite, so
        an entry that a crashed run left in JACK's server table is reclaimed. */
    class JackServer
    {
    public:
        JackServer (const juce::File& logFolder, const char* serverName, const std::vector<std::string>& driverArgs)
        {
            setenv ("JACK_DEFAULT_SERVER", serverName, 1);

            std::vector<std::string> args { "/usr/bin/jackd", "--no-realtime", "--sync", "--name", serverName, "-d", "dummy" };
            args.insert (args.end(), driverArgs.begin(), driverArgs.end());

            process = std::make_unique<ScopedProcess> (args,
                std::map<std::string, std::string> { { "JACK_DEFAULT_SERVER", serverName },
                                                     { "JACK_NO_AUDIO_RESERVATION", "1" } },
                logFolder.getChildFile ("jackd.log"));

            running = waitFor ([]
            {
                auto* probe = openJackClient ("tessaline-probe");

                if (probe != nullptr)
                    jack_client_close (probe);

                return probe != nullptr;
            }, 10000);
        }

        ~JackServer()
        {
            process->stop();
            unsetenv ("JACK_DEFAULT_SERVER");
        }

        bool isRunning() const noexcept { return running; }

    private:
        std::unique_ptr<ScopedProcess> process;
        bool running = false;
    };

    /** One client that looks ports up for as long as a test waits on them.
        Opening and closing a client for every look-up raced libjack's own
        threads: under AddressSanitizer one such close hung for good on a lock. */
    class JackLookup
    {
    public:
        JackLookup() : client (openJackClient ("tessaline-lookup")) {}

        ~JackLookup()
        {
            if (client != nullptr)
                jack_client_close (client);
        }

        JackLookup (const JackLookup&) = delete;
        JackLookup& operator= (const JackLookup&) = delete;

        bool isOpen() const noexcept { return client != nullptr; }

        bool portExists (const std::string& port) const
        {
            return client != nullptr && jack_port_by_name (client, port.c_str()) != nullptr;
        }

        /** True once `port` exists and is connected: the framework connects a
            device's ports to the chosen device only after activating its client. */
        bool portIsLive (const std::string& port) const
        {
            if (client == nullptr)
                return false;

            auto* p = jack_port_by_name (client, port.c_str());

            if (p == nullptr)
                return false;

            const char** connections = jack_port_get_all_connections (client, p);

            if (connections == nullptr)
                return false;

            jack_free (connections);
            return true;
        }

    private:
        jack_client_t* client;
    };
}
