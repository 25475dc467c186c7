/*
 * A tempo entry panel: a text field with a set button, whose outcomes reach registered listeners
 * as a tempo to apply and a request to close. Set parses the field and sends the tempo only when
 * it reads as a number, then always asks to close, as do Escape and a click on the panel itself.
 */
#include "QBTempoPanel.h"

#include "QBColours.h"
#include "QBFonts.h"

QBTempoPanel::QBTempoPanel()
{
    tempoField.setJustification (juce::Justification::centred);
    tempoField.setColour (juce::TextEditor::backgroundColourId, QBColours::editorBackground);
    tempoField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    tempoField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    tempoField.setColour (juce::TextEditor::textColourId, QBColours::whiteText);
    tempoField.setColour (juce::TextEditor::highlightedTextColourId, QBColours::whiteText);
    // Return goes through the button, so typed and clicked entry share clickOnSet.
    tempoField.onReturnKey = [this] { setButton.triggerClick(); };
    tempoField.onEscapeKey = [this] { listeners.call ([] (Listener& l) { l.clickOnTempoPaneToClose(); }); };
    addAndMakeVisible (tempoField);

    setButton.setLookAndFeel (&setButtonLAF);
    setButton.onClick = [this] { clickOnSet(); };
    addAndMakeVisible (setButton);
}

QBTempoPanel::~QBTempoPanel()
{
    // Detached in the body, which runs before any member is destroyed, so the button does not keep
    // pointing at a destroyed look-and-feel.
    setButton.setLookAndFeel (nullptr);
}

std::optional<double> QBTempoPanel::tempoFromText (const juce::String& text)
{
    const auto trimmed = text.trim();

    // The leading run of sign, dot and digit characters must hold a digit: "120bpm" passes and
    // reads 120, while "bpm" or "-." gives no value.
    if (! trimmed.initialSectionContainingOnly ("+-.0123456789").containsAnyOf ("0123456789"))
        return std::nullopt;

    // A number too large for a double reads as infinity; it is as far above
    // the highest tempo as any other large number.
    return juce::jlimit (-1.0e9, 1.0e9, trimmed.getDoubleValue());
}

void QBTempoPanel::clickOnSet()
{
    if (const auto value = tempoFromText (tempoField.getText()))
    {
        const auto tempo = (float) *value;
        listeners.call ([tempo] (Listener& l) { l.setTempoFromTextToSliderTempo (tempo); });
    }

    // An unreadable entry sends no tempo but still closes the panel.
    listeners.call ([] (Listener& l) { l.clickOnTempoPaneToClose(); });
}

void QBTempoPanel::mouseDown (const juce::MouseEvent&)
{
    listeners.call ([] (Listener& l) { l.clickOnTempoPaneToClose(); });
}

void QBTempoPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    g.setColour (QBColours::BGslidersRectangle);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.02f * w);
}

void QBTempoPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const float h = (float) H;

    // With W 200 and H 100: c 40, d 10, e 5, o 8, f 40, so the field sits at (40, 15, 120, 30) and
    // the button at (40, 58, 120, 24).
    const int c = (int) (0.2f * (float) W), d = (int) (0.1f * h), e = (int) (0.05f * h), o = (int) (0.08f * h);
    const int bw = juce::jmax (0, W - 2 * c);
    const int avail = juce::jmax (0, H - 2 * d);
    const int f = juce::jmin ((int) (0.4f * h), avail);

    tempoField.setBounds (c, d + e, bw, juce::jmax (0, f - 2 * e));

    const auto font = QBFonts::revereveBold (0.53f * (float) tempoField.getHeight());
    tempoField.setFont (font);
    tempoField.applyFontToAllText (font);
    // Top indent that centres the font's height within the field, less its border.
    const int top = (int) (((float) tempoField.getHeight() - font.getHeight()
                            - (float) tempoField.getBorder().getTopAndBottom()) / 2.0f);
    tempoField.setIndents (4, juce::jmax (0, top));

    setButton.setBounds (c, d + f + o, bw, juce::jmax (0, avail - f - 2 * o));
}
