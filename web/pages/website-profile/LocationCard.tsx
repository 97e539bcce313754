// Where the café is: address, city and state (with quick picks and a custom
// place), PIN code and the Google Maps link.

import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Textarea } from "@/ui/textarea";
import { mapsLinkHref } from "./mapsLinkHref";
import { CITY_SUGGESTIONS, QUICK_CITY_STATES } from "./profileCatalog";
import type { ProfileCardProps } from "./profileCardProps";
import { RequiredMark } from "./RequiredMark";

/** A place typed in when the city list lacks it; the page keeps it across tabs. */
export interface CustomCityDraft {
  open: boolean;
  text: string;
}

export function LocationCard({
  form,
  isAdmin,
  update,
  textField,
  customCity,
  onCustomCityChange,
}: ProfileCardProps & {
  customCity: CustomCityDraft;
  onCustomCityChange: (change: (draft: CustomCityDraft) => CustomCityDraft) => void;
}) {
  const mapsHref = mapsLinkHref(form.googleMapsLink);
  return (
    <Card>
      <CardHeader>
        <CardTitle>Location Details</CardTitle>
        <CardDescription>Displayed on Google Maps section of your cafe page.</CardDescription>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-1">
          <Label htmlFor="cafe-address">
            Full Address
            <RequiredMark />
          </Label>
          <Textarea
            id="cafe-address"
            data-testid="input-address"
            rows={2}
            placeholder="Street address, landmark"
            {...textField("address")}
          />
        </div>
        <div className="grid gap-4 md:grid-cols-2">
          <div className="space-y-1">
            <Label htmlFor="cafe-city">City</Label>
            <Input
              id="cafe-city"
              data-testid="input-city"
              list="cafe-city-suggestions"
              {...textField("city")}
            />
            <datalist id="cafe-city-suggestions">
              {CITY_SUGGESTIONS.map((city) => (
                <option key={city} value={city} />
              ))}
            </datalist>
            <Button
              size="sm"
              variant="ghost"
              disabled={!isAdmin}
              onClick={() => onCustomCityChange((draft) => ({ ...draft, open: !draft.open }))}
            >
              {customCity.open ? "Cancel Custom Location" : "+ Add Custom Location"}
            </Button>
            {customCity.open && (
              <div className="flex gap-2">
                <Input
                  placeholder="Enter city, town, or station"
                  value={customCity.text}
                  onChange={(e) => {
                    const text = e.target.value;
                    onCustomCityChange((draft) => ({ ...draft, text }));
                  }}
                />
                <Button
                  size="sm"
                  onClick={() => {
                    update({ city: customCity.text.trim() });
                    onCustomCityChange((draft) => ({ ...draft, open: false }));
                  }}
                >
                  Add
                </Button>
              </div>
            )}
          </div>
          <div className="space-y-1">
            <Label htmlFor="cafe-state">State</Label>
            <Input
              id="cafe-state"
              data-testid="input-state"
              placeholder="e.g. Karnataka"
              {...textField("state")}
            />
          </div>
        </div>
        <div className="space-y-1">
          <Label>Quick City / State</Label>
          <div className="flex flex-wrap gap-2">
            {QUICK_CITY_STATES.map(([city, state]) => (
              <Button
                key={city}
                size="sm"
                variant="outline"
                disabled={!isAdmin}
                onClick={() => update({ city, state })}
              >
                {city}, {state}
              </Button>
            ))}
          </div>
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-pincode">PIN Code</Label>
          <Input
            id="cafe-pincode"
            data-testid="input-pincode"
            placeholder="e.g. 560034"
            {...textField("pincode")}
          />
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-maps">Google Maps Link</Label>
          <Input
            id="cafe-maps"
            data-testid="input-google-maps-link"
            placeholder="Paste the share link from Google Maps"
            {...textField("googleMapsLink")}
          />
          {mapsHref && (
            <a
              href={mapsHref}
              target="_blank"
              rel="noreferrer noopener"
              className="text-sm text-primary underline"
              data-testid="link-open-google-maps"
            >
              Open in Google Maps
            </a>
          )}
        </div>
      </CardContent>
    </Card>
  );
}
