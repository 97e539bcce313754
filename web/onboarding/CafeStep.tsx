// The café step: name with its live directory check, maps link, address,
// country, state or region, city, PIN code, phone numbers, tagline and
// description.

import { CheckCircle2, Loader2, MapPin, Search, XCircle } from "lucide-react";
import { memo, useMemo } from "react";
import { useStableHandler } from "@/shared/useStableHandler";
import { mergeClassNames } from "@/ui/merge-class-names";
import { cityOptions, countryOptions, stateOptions, useLocationData } from "./locationData";
import { normalizePhoneDigits, phoneCodeFor } from "./phoneAndAddress";
import { SearchableSelect } from "./SearchableSelect";
import { useCafeNameLiveCheck, type CafeNameCheckState } from "./useCafeNameLiveCheck";
import { WizardField } from "./wizardParts";
import { chosenValue, type WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface CafeStepProps {
  state: WizardState;
  /** Changes fields; `location` marks a change that clears the problem panel. */
  onChange: (patch: Partial<WizardState>, location?: boolean) => void;
  lookingUp: boolean;
  onLinkBlur: () => void;
}

function phonePlaceholder(country: string, whatsapp: boolean): string {
  const kind = whatsapp ? "WhatsApp number" : "";
  if (country === "India")
    return whatsapp ? "10-digit Indian WhatsApp number" : "10-digit Indian mobile number";
  if (country === "United States")
    return whatsapp ? "10-digit US WhatsApp number" : "10-digit US number";
  if (country === "Japan")
    return whatsapp ? "10-11 digit Japan WhatsApp number" : "10-11 digit Japan number";
  return whatsapp ? `7-15 digit ${kind}` : "7-15 digit phone number";
}

function NameStatus({ check }: { check: CafeNameCheckState }) {
  if (check.status === "idle") return null;
  const colour =
    check.status === "searching"
      ? wz.accentText
      : check.status === "available"
        ? "text-emerald-400"
        : "text-red-400";
  return (
    <p
      className={mergeClassNames("flex items-center gap-1.5 text-xs", colour)}
      data-testid="text-cafe-name-status"
    >
      <Search className="size-3.5" aria-hidden />
      {check.status === "searching" ? "Searching Korvinel directory..." : check.message}
    </p>
  );
}

function NameIcon({ check }: { check: CafeNameCheckState }) {
  const common = "absolute right-3 top-1/2 size-4 -translate-y-1/2";
  if (check.status === "searching")
    return (
      <Loader2
        className={mergeClassNames(common, "animate-spin", wz.accentText)}
        aria-label="Checking café name"
        role="img"
      />
    );
  if (check.status === "available")
    return (
      <CheckCircle2
        className={mergeClassNames(common, "text-emerald-400")}
        aria-label="Café name available"
        role="img"
      />
    );
  if (check.status === "taken" || check.status === "error")
    return (
      <XCircle
        className={mergeClassNames(common, "text-red-400")}
        aria-label="Café name unavailable"
        role="img"
      />
    );
  return null;
}

// The café name with its live check, which lives while the café step is
// shown: back on the step the status starts from "searching" again.
const CafeNameField = memo(function CafeNameField({
  value,
  onChange,
}: {
  value: string;
  onChange: CafeStepProps["onChange"];
}) {
  const nameCheck = useCafeNameLiveCheck(value, true);
  const nameBorder =
    nameCheck.status === "available"
      ? "border-emerald-500"
      : nameCheck.status === "taken"
        ? "border-red-500"
        : "";
  return (
    <WizardField
      label="Café name"
      htmlFor="cafe-name"
      required
      className="md:col-span-2"
      hint="Type the complete name; we will check it against the Korvinel directory."
    >
      <div className="relative">
        <input
          id="cafe-name"
          data-testid="input-cafe-name"
          className={mergeClassNames(wz.field, "pr-10", nameBorder)}
          placeholder="e.g. Pixel Harbour Gaming Lounge"
          value={value}
          onChange={(e) => onChange({ cafeName: e.target.value })}
        />
        <NameIcon check={nameCheck} />
      </div>
      <NameStatus check={nameCheck} />
    </WizardField>
  );
});

export function CafeStep({ state, onChange, lookingUp, onLinkBlur }: CafeStepProps) {
  const data = useLocationData();
  const country = chosenValue(state.country, state.countryOther);
  const region = chosenValue(state.state, state.stateOther);
  const countries = useMemo(() => countryOptions(data), [data]);
  const states = useMemo(() => stateOptions(data, state.country), [data, state.country]);
  const cities = useMemo(
    () => cityOptions(data, state.country, region),
    [data, state.country, region],
  );
  const code = phoneCodeFor(country, data?.phoneCode);
  const cityLocked = state.country === "India" && state.state === "";
  const stateLabel =
    state.country === "Japan"
      ? "Prefecture"
      : state.country === "United States"
        ? "State"
        : "State / Region";
  const changeCountry = useStableHandler((next: string) => {
    const rule = next === "Other" ? state.countryOther : next;
    onChange(
      {
        country: next,
        countryOther: next === "Other" ? state.countryOther : "",
        state: "",
        stateOther: "",
        city: "",
        cityOther: "",
        phone: normalizePhoneDigits(state.phone, rule),
        whatsappNumber: normalizePhoneDigits(state.whatsappNumber, rule),
      },
      true,
    );
  });
  const changeState = useStableHandler((next: string) =>
    onChange(
      {
        state: next,
        stateOther: next === "Other" ? state.stateOther : "",
        city: "",
        cityOther: "",
      },
      true,
    ),
  );
  const changeCity = useStableHandler((next: string) =>
    onChange({ city: next, cityOther: next === "Other" ? state.cityOther : "" }, true),
  );

  return (
    <div className="grid gap-4 md:grid-cols-2">
      <CafeNameField value={state.cafeName} onChange={onChange} />

      <WizardField
        label={
          <span className="inline-flex items-center gap-1.5">
            <MapPin className="size-4" aria-hidden />
            Google Maps link
          </span>
        }
        htmlFor="maps-link"
        className="md:col-span-2"
        hint={
          lookingUp ? "Looking up the address..." : "Optional if you enter the full address below."
        }
      >
        <input
          id="maps-link"
          data-testid="input-maps-link"
          className={wz.field}
          placeholder="https://maps.app.goo.gl/..."
          value={state.googleMapsLink}
          onChange={(e) =>
            onChange({ googleMapsLink: e.target.value, address: "", pincode: "" }, true)
          }
          onBlur={onLinkBlur}
        />
      </WizardField>

      <WizardField
        label="Full address"
        htmlFor="full-address"
        required
        className="md:col-span-2"
        hint="Enter this manually, or leave it blank when the map link fills it."
      >
        <textarea
          id="full-address"
          data-testid="input-address"
          rows={3}
          className={wz.textarea}
          placeholder="Shop 4, Lakeview Arcade, Station Road, Kalyan West, Maharashtra 421301"
          value={state.address}
          onChange={(e) => onChange({ address: e.target.value }, true)}
        />
      </WizardField>

      <WizardField
        label="Country"
        htmlFor="country"
        required
        hint="If your country is not listed, choose Other and type it here."
      >
        <SearchableSelect
          id="country"
          testId="select-country"
          value={state.country}
          options={countries}
          placeholder="Select country"
          searchPlaceholder="Search country..."
          onChange={changeCountry}
        />
        {state.country === "Other" ? (
          <input
            data-testid="input-country-other"
            className={wz.field}
            placeholder="Enter country name"
            autoComplete="country-name"
            value={state.countryOther}
            onChange={(e) => onChange({ countryOther: e.target.value }, true)}
          />
        ) : null}
      </WizardField>

      <div className="space-y-3">
        <WizardField label={stateLabel} htmlFor="region" required>
          <SearchableSelect
            id="region"
            testId="select-state"
            value={state.state}
            options={states}
            placeholder={state.country === "Japan" ? "Select prefecture" : "Select state / region"}
            searchPlaceholder="Search state or region..."
            onChange={changeState}
          />
          <button
            type="button"
            className={mergeClassNames(
              "block w-fit text-xs underline-offset-2 hover:underline",
              wz.accentText,
            )}
            onClick={() => onChange({ state: "Other", city: "", cityOther: "" }, true)}
          >
            + Add custom state / region
          </button>
        </WizardField>
        {state.state === "Other" ? (
          <WizardField
            label="Enter state / region"
            htmlFor="region-other"
            required
            hint="Reminder: a custom country or state is allowed when the list does not contain it."
          >
            <input
              id="region-other"
              data-testid="input-state-other"
              className={wz.field}
              placeholder="Enter your state or region"
              autoComplete="address-level1"
              value={state.stateOther}
              onChange={(e) => onChange({ stateOther: e.target.value }, true)}
            />
          </WizardField>
        ) : null}
      </div>

      <div className="space-y-3">
        <WizardField
          label="City"
          htmlFor="city"
          required
          hint={
            cityLocked
              ? "Select your state first, then choose a city from that state."
              : "Choose your city so customers can find your café."
          }
        >
          <SearchableSelect
            id="city"
            testId="select-city"
            value={state.city}
            options={cities}
            placeholder="Select city"
            searchPlaceholder="Search city..."
            disabled={cityLocked}
            onChange={changeCity}
          />
          <button
            type="button"
            className={mergeClassNames(
              "block w-fit text-xs underline-offset-2 hover:underline",
              wz.accentText,
            )}
            onClick={() => onChange({ city: "Other" }, true)}
          >
            + Add custom city
          </button>
        </WizardField>
        {state.city === "Other" ? (
          <WizardField
            label="Enter city"
            htmlFor="city-other"
            required
            hint="Reminder: save the exact local city name so customers can find you."
          >
            <input
              id="city-other"
              data-testid="input-city-other"
              className={wz.field}
              placeholder="Enter your city"
              autoComplete="address-level2"
              value={state.cityOther}
              onChange={(e) => onChange({ cityOther: e.target.value }, true)}
            />
          </WizardField>
        ) : null}
      </div>

      <WizardField label="PIN code" htmlFor="pincode">
        <input
          id="pincode"
          data-testid="input-pincode"
          readOnly
          className={mergeClassNames(wz.field, "opacity-80")}
          placeholder="-"
          value={state.pincode}
        />
      </WizardField>

      {(["phone", "whatsappNumber"] as const).map((field) => {
        const whatsapp = field === "whatsappNumber";
        return (
          <WizardField
            key={field}
            label={`${whatsapp ? "WhatsApp number" : "Phone"} (${code})`}
            htmlFor={field}
            required
            hint={
              whatsapp
                ? "Enter the local WhatsApp number; the country code is shown and saved with this contact."
                : "Enter the local number; the country code is shown and saved with this contact."
            }
          >
            <div className="flex">
              <span
                className={mergeClassNames(
                  "inline-flex h-11 items-center rounded-l-md border border-r-0 px-3 text-sm",
                  wz.hairline,
                  wz.muted,
                )}
              >
                {code}
              </span>
              {/* The field in a block of its own, so a key lays out the field alone. */}
              <div className="min-w-0 flex-1">
                <input
                  id={field}
                  data-testid={whatsapp ? "input-whatsapp" : "input-phone"}
                  inputMode="numeric"
                  maxLength={15}
                  className={mergeClassNames(wz.field, "rounded-l-none")}
                  placeholder={phonePlaceholder(country, whatsapp)}
                  value={state[field]}
                  onChange={(e) =>
                    onChange({ [field]: normalizePhoneDigits(e.target.value, country) })
                  }
                />
              </div>
            </div>
          </WizardField>
        );
      })}

      <WizardField label="Tagline" htmlFor="tagline" className="md:col-span-2">
        <input
          id="tagline"
          data-testid="input-tagline"
          className={wz.field}
          value={state.tagline}
          onChange={(e) => onChange({ tagline: e.target.value })}
        />
      </WizardField>

      <WizardField label="Description" htmlFor="description" className="md:col-span-2">
        <textarea
          id="description"
          data-testid="input-description"
          rows={3}
          className={wz.textarea}
          placeholder="A short line about your café for bills and listings."
          value={state.description}
          onChange={(e) => onChange({ description: e.target.value })}
        />
      </WizardField>
    </div>
  );
}
