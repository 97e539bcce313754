// The world country, state and city data set behind the café step's
// selects. It is large, so it is loaded in a chunk of its own once the
// wizard is on screen; until it arrives the fallback lists serve.

import { useEffect, useState } from "react";
import { fallbackCitiesByCountry, fallbackStatesByCountry } from "./fallbackLocations";
import { phoneCodeFallback } from "./phoneAndAddress";

export interface LocationData {
  countryNames: string[];
  phoneCode(country: string): string | undefined;
  statesOf(country: string): string[];
  citiesOf(country: string, state: string): string[];
}

let loaded: LocationData | null = null;
let loading: Promise<LocationData> | null = null;

export function loadLocationData(): Promise<LocationData> {
  loading ??= import("country-state-city").then(({ Country, State, City }) => {
    const countries = Country.getAllCountries();
    const byName = new Map(countries.map((c) => [c.name, c]));
    const byCode = new Map(countries.map((c) => [c.isoCode, c]));
    const findCountry = (name: string) => byName.get(name) ?? byCode.get(name);
    const findState = (country: string, state: string) => {
      const found = findCountry(country);
      if (!found) return undefined;
      const states = State.getStatesOfCountry(found.isoCode);
      return {
        country: found,
        state: states.find((s) => s.name === state) ?? states.find((s) => s.isoCode === state),
      };
    };
    loaded = {
      countryNames: countries.map((c) => c.name).sort((a, b) => a.localeCompare(b)),
      phoneCode: (country) => findCountry(country)?.phonecode,
      statesOf: (country) => {
        const found = findCountry(country);
        return found ? State.getStatesOfCountry(found.isoCode).map((s) => s.name) : [];
      },
      citiesOf: (country, state) => {
        const found = findState(country, state);
        if (!found?.state) return [];
        return City.getCitiesOfState(found.country.isoCode, found.state.isoCode).map((c) => c.name);
      },
    };
    return loaded;
  });
  loading.catch(() => {
    loading = null;
  });
  return loading;
}

/** The data set once loaded (null before), starting the load on first use. */
export function useLocationData(): LocationData | null {
  const [data, setData] = useState<LocationData | null>(loaded);
  useEffect(() => {
    if (data) return;
    let live = true;
    loadLocationData().then(
      (value) => live && setData(value),
      (error: unknown) => console.warn("The country list could not be loaded:", error),
    );
    return () => {
      live = false;
    };
  }, [data]);
  return data;
}

const unique = (list: string[]) => [...new Set(list)];

export function countryOptions(data: LocationData | null): string[] {
  const names = data
    ? data.countryNames
    : Object.keys(phoneCodeFallback)
        .filter((name) => name !== "Other")
        .sort((a, b) => a.localeCompare(b));
  return [...unique(names).filter((name) => name !== "Other"), "Other"];
}

export function stateOptions(data: LocationData | null, country: string): string[] {
  const fromData = data?.statesOf(country) ?? [];
  const list = fromData.length > 0 ? fromData : fallbackStatesByCountry(country);
  return [...unique(list).filter((name) => name !== "Other"), "Other"];
}

export function cityOptions(data: LocationData | null, country: string, state: string): string[] {
  const fromData = data?.citiesOf(country, state) ?? [];
  const list = fromData.length > 0 ? fromData : fallbackCitiesByCountry(country);
  return [...unique(list).filter((name) => name !== "Other"), "Other"];
}
