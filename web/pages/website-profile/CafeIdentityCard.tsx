// The Basic Info tab's first card: the café's name (changed only through the
// administrator's check), its tagline and its description.

import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { Textarea } from "@/ui/textarea";
import { ABOUT_OPTIONS, TAGLINE_SUGGESTIONS } from "./profileCatalog";
import type { ProfileCardProps } from "./profileCardProps";
import { RequiredMark } from "./RequiredMark";

export function CafeIdentityCard({
  form,
  isAdmin,
  update,
  textField,
  onChangeName,
}: ProfileCardProps & {
  /** Change Cafe Name: asks for the administrator's name and password. */
  onChangeName: () => void;
}) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>Cafe Identity</CardTitle>
        <CardDescription>Basic information displayed on your cafe page.</CardDescription>
      </CardHeader>
      <CardContent className="space-y-4">
        <div className="space-y-1">
          <Label htmlFor="cafe-name">
            Cafe Name
            <RequiredMark />
          </Label>
          <div className="flex gap-2">
            <Input
              id="cafe-name"
              data-testid="input-cafe-name"
              value={form.name}
              disabled={!isAdmin}
              onChange={(e) => update({ name: e.target.value })}
            />
            <Button
              variant="outline"
              data-testid="button-change-cafe-name"
              disabled={!isAdmin || form.name.trim() === ""}
              onClick={() => onChangeName()}
            >
              Change Cafe Name
            </Button>
          </div>
          <p className="text-xs text-muted-foreground">
            Changing the cafe name requires admin name and password verification.
          </p>
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-tagline">Tagline / Short Description</Label>
          <Input
            id="cafe-tagline"
            data-testid="input-tagline"
            placeholder="e.g. Bengaluru's Highest-Rated Gaming Lounge"
            {...textField("tagline")}
          />
          <div className="flex flex-wrap gap-2">
            {TAGLINE_SUGGESTIONS.map((text) => (
              <Button
                key={text}
                size="sm"
                variant="outline"
                disabled={!isAdmin}
                onClick={() => update({ tagline: text })}
              >
                {text}
              </Button>
            ))}
          </div>
        </div>
        <div className="space-y-1">
          <Label htmlFor="cafe-description">
            About Your Cafe
            <RequiredMark />
          </Label>
          <Textarea
            id="cafe-description"
            data-testid="input-description"
            rows={4}
            placeholder="Tell visitors about your cafe - vibe, equipment, special features, tournaments..."
            {...textField("description")}
          />
          <div className="flex flex-wrap gap-2">
            {ABOUT_OPTIONS.map((text, index) => (
              <Button
                key={text}
                size="sm"
                variant="outline"
                disabled={!isAdmin}
                onClick={() => update({ description: text })}
              >
                About option {index + 1}
              </Button>
            ))}
          </div>
        </div>
      </CardContent>
      <CardFooter className="text-xs text-muted-foreground">
        Tagline and café description save automatically when you stop typing or leave the field.
        Café name changes still require admin verification.
      </CardFooter>
    </Card>
  );
}
